// `morvil-levels generate`: builds every level file and the level id lists from the word lists and
// the keyword pools. The output depends on nothing but those inputs, so a rerun is byte-identical.
#pragma once

#include <ostream>
#include <string>

namespace levels {

struct GenerateOptions {
  std::string resDir;   // holds words_en.txt and words_tr.txt; levels go to resDir/levels
  std::string poolDir;  // holds pool_en.txt and pool_tr.txt (tools/levels/data)
  std::string idsFile;  // the generated C++ source (Classes/Utils/level_ids_data.cpp)
};

// Writes the level tree and the ids file; false, with the reasons on log, when it cannot.
bool generate(const GenerateOptions& options, std::ostream& log);

}  // namespace levels
