#pragma once
// The settings every per-instance controller record of a level file starts
// with: the controller's priority, its priority in first mode, whether it is
// a first controller, and its speed limit and acceleration (entity widths per
// second, per second squared). In the ".bin" record: two doubles, a bool and
// two doubles (36 bytes); in the XML form the attributes "priority",
// "firstpriority", "first", "maxspeed" and "accel".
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
    // A missing attribute keeps the field.
    void readControllerXML(ZGUI::XmlElement& element);
    void writeControllerXML(ZGUI::XmlElement& element) const;
    void readControllerBinary(ZGUI::BinaryFile& file);
    void writeControllerBinary(ZGUI::BinaryFile& file) const;
};
