// The installer's commands and help contexts. The status line keys its
// hints on the contexts, so the numbers matter.
#pragma once

#include <cstdint>

enum : std::uint16_t {
    cmShowHint = 103,    // "~H~inweis": show INST.TXT
    cmShowReadme = 104,  // "README-Datei ~a~nsehen!": show README
    cmChooseDir = 105,   // "~V~erzeichnis": directory chooser
    cmReplaceAll = 106,  // the replace question: this file and every further one
    cmKeepAll = 107,     // the replace question: keep this file and every further one
};

enum : std::uint16_t {
    hcInstDir = 2,
    hcInstDrive = 3,
    hcInstSamples = 4,
    hcInstOK = 5,
    hcInstHint = 6,
    hcInstQuit = 7,
    hcInstReadme = 8,
    hcInstCopying = 9,  // the dialog itself while files are copied
    hcInstChooseDir = 10,
};

// The history list of the installation directory line.
constexpr std::uint8_t kInstallDirHistory = 1;
