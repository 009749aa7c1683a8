// Where the shipped assets are: the folder that holds res/, for a program run from its build tree,
// from an installed tree (<prefix>/bin beside <prefix>/share/morvil) or with the folder named.
#pragma once

#include <string>

namespace engine::assets {

// The places a program looks, in order of preference.
struct Places {
  std::string named;       // the folder the user named ("" when none)
  std::string programDir;  // the folder of the running program
  std::string buildDir;    // the build tree the program was built in
  std::string sourceDir;   // the source tree it was built from
};

// The folder found, or an error naming what was looked at (root is "" then).
struct Found {
  std::string root;
  std::string error;
};

// The named folder if given; else <programDir>/../share/morvil; else the source tree, but only
// for a program that runs from inside its build tree.
Found find(const Places& places);
// find() for the running program (located through /proc/self/exe) and the trees it was built from.
Found findForProgram(const std::string& named);
// The folder holding the running program, "" when it cannot be told.
std::string programDir();

}  // namespace engine::assets
