// Turning the dialog's entries into the target directory. A "drive" is a
// filesystem, named by its mount point; the directory typed in is taken
// below the chosen mount point.
#pragma once

#include <string>

// The directory text (UTF-8) without a DOS drive ("C:") in front, with
// backslashes as '/', and without one leading and one trailing '/': what is
// left is the path below the drive; empty means the drive's root.
std::string TrimDirectoryInput(std::string input);

// The target: the mount point joined with the trimmed text, normalised
// ("." and ".." resolved); the mount point itself for an empty text.
std::string TargetDirectory(const std::string& mountPoint, const std::string& trimmed);

// Whether target and source name the same directory; letter case is
// ignored, as the old system's names were, so near-misses are refused too.
bool SameDirectory(const std::string& target, const std::string& source);
