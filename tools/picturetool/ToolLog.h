#pragma once
// The picture tool's list of problems found in the descriptions, each said as
// "file: element/attribute: problem". The tool fails when any was found, so a
// broken description stops the build instead of shipping a hole.
#include <string>
#include <vector>

namespace picturetool {

class ToolLog {
public:
    void problem(const std::string& where, const std::string& what);
    bool hasProblems() const { return !problems.empty(); }
    size_t count() const { return problems.size(); }
    // Writes every problem to standard error.
    void print() const;

private:
    std::vector<std::string> problems;
};

}  // namespace picturetool
