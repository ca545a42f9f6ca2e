// "A file the program finds": the one test of whether a path names a file that the
// program may read as the user's file (a material Type, an input sheet's file, a
// stress-strain file, a file to open). Listings of this platform show no hidden files,
// and a hidden file is one whose name begins with ".".
#pragma once

#include <QString>

namespace kova::util {

// True when `path` names an existing regular file (a link to one counts) whose name does
// not begin with "."; folders, devices, missing paths and paths no file can have (an
// empty one, one holding a NUL character) are not found. A relative path is taken from
// the current folder; the path is taken literally, without wildcards.
bool isFindableFile(const QString& path);

} // namespace kova::util
