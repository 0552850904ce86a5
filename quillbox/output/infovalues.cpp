/*
 * Gathers the figures for the information dialog and formats them as text. CollectInfoValues takes
 * the snapshot; InfoValueLines turns it into five lines, each fitted to the text width by
 * FittedLine, without querying anything again.
 */
#include "quillbox/output/infovalues.h"

#include "platform/text/shownname.h"

#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr std::string_view kCut = "...";

// label + value + suffix in at most kInfoTextWidth characters.
std::string FittedLine(std::string_view label, std::string value, std::string_view suffix) {
    std::size_t length = label.size() + value.size() + suffix.size();
    while (length > kInfoTextWidth && !label.empty() && label.front() == ' ') {
        label.remove_prefix(1);
        --length;
    }
    if (length > kInfoTextWidth) {
        // Label and suffix plus "..." must fit into the width, or this unsigned difference wraps.
        // With "aktuelle Datei: " (16 left after its blanks went) and a name of 30, room is 42 -
        // 16 - 3 = 23, so the last 23 characters remain.
        const std::size_t room = kInfoTextWidth - label.size() - suffix.size() - kCut.size();
        value = std::string(kCut) + value.substr(value.size() - room);
    }
    return std::string(label) + value + std::string(suffix);
}

}  // namespace

InfoValues CollectInfoValues(FormState& state, sys::System& system) {
    InfoValues values;
    values.freeMemory = system.availableMemory();
    std::string directory;
    if (state.FormFileOpen) {
        values.fileName = shownFileName(state.FormFileName);
        values.formCount = FormRecordCount(state);
        directory = state.FormFileDir;
    } else if (!state.ProgramDir.empty()) {
        directory = state.ProgramDir;
    } else if (system.currentDirectory(directory) != sys::ioOk) {
        // Last resort, so that the queries below still get a directory.
        directory = "/";
    }
    values.drive = shownFileName(system.mountPoint(directory));
    std::uint64_t freeBytes = 0, totalBytes = 0;
    if (system.freeSpace(directory, freeBytes, totalBytes) == sys::ioOk) values.freeBytes = freeBytes;
    return values;
}

std::string GroupedDigits(std::string_view decimal) {
    std::string sign;
    if (!decimal.empty() && decimal.front() == '-') {
        sign = "-";
        decimal.remove_prefix(1);
    }
    std::string grouped;
    for (std::size_t i = 0; i < decimal.size(); ++i) {
        // A dot goes in where the digits left are a multiple of three: "1234567" gets one before
        // the 2 and one before the 5. The test for i > 0 keeps "123" from starting with a dot.
        if (i > 0 && (decimal.size() - i) % 3 == 0) grouped += '.';
        grouped += decimal[i];
    }
    return sign + grouped;
}

std::string InfoValueLines(const InfoValues& values) {
    const bool open = values.fileName.has_value();
    // "-1" stands for a failed query, which keeps it apart from a full disk's "0".
    const std::string freeSpace = values.freeBytes ? GroupedDigits(std::to_string(*values.freeBytes)) : "-1";
    return FittedLine("     freier Speicher: ", std::to_string(values.freeMemory), " Byte") + "\r" +
           FittedLine("      aktuelle Datei: ", open ? *values.fileName : "keine", "") + "\r" +
           FittedLine("                 mit: ", open ? std::to_string(values.formCount) : "?", " Formularen") + "\r" +
           FittedLine("            Laufwerk: ", values.drive, "") + "\r" +
           FittedLine("         darauf frei: ", freeSpace, " Byte");
}
