/*
 * Reads the row-name list afresh on each call and keeps the entries of one kind.
 */
#include "support/EntityRowNames.h"
#include "support/BuildPaths.h"

#include <fstream>
#include <sstream>

std::vector<EntityRowName> entityRowNames(const std::string& kind) {
    std::vector<EntityRowName> out;
    std::ifstream in(std::string(NOMLIX_TEST_SOURCE_DIR) + "/support/entity-row-names.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        EntityRowName n;
        // A line with fewer than three words fails the extraction and is dropped; further words
        // are ignored.
        if (words >> n.kind >> n.name >> n.row && n.kind == kind) out.push_back(n);
    }
    return out;
}
