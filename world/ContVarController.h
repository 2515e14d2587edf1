#pragma once
// The settings every per-instance controller record of a level file starts
// with: the controller's priority, its priority in first mode, whether it is
// a first controller, and its speed limit and acceleration (entity widths per
// second, per second squared). In the ".bin" record: two doubles, a bool and
// two doubles (36 bytes); in the XML form the attributes "priority",
// "firstpriority", "first", "maxspeed" and "accel". Every number read is
// checked where it is read (LevelReadCheck): out of range, the field keeps
// its value.
namespace ZGUI {
class BinaryFile;
class XmlElement;
}  // namespace ZGUI

class ContVarController {
public:
    ContVarController(double priority, double firstPriority) : priority(priority), firstPriority(firstPriority) {}

    double priority;
    double firstPriority;
    bool first = false;
    double maxSpeed = 2.0;
    double accel = 10.0;

protected:
    // A number of the record checked: within [lo, hi], else the field keeps
    // its value; element names the record in what is said.
    static void readChecked(ZGUI::XmlElement& e, const char* attribute, double& field, double lo, double hi,
                            const char* element);
    static void readChecked(ZGUI::BinaryFile& f, const char* attribute, double& field, double lo, double hi,
                            const char* element);
    // A missing attribute keeps the field.
    void readControllerXML(ZGUI::XmlElement& element, const char* name);
    void writeControllerXML(ZGUI::XmlElement& element) const;
    void readControllerBinary(ZGUI::BinaryFile& file, const char* name);
    void writeControllerBinary(ZGUI::BinaryFile& file) const;
};
