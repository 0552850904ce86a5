#include "quillbox/cli/csvreader.h"

namespace cli {

void CsvReader::lineEnd() {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
}

CsvReader::Result CsvReader::next(std::vector<std::string>& fields, std::size_t& line) {
    fields.clear();
    if (at_ >= text_.size()) return Result::End;
    line = line_;
    std::string field;
    while (true) {
        field.clear();
        if (at_ < text_.size() && text_[at_] == '"') {
            const std::size_t openedOn = line_;
            ++at_;
            while (true) {
                if (at_ >= text_.size()) {
                    error_ = "Zeile " + std::to_string(openedOn) +
                             ": Das Anführungszeichen am Anfang eines Werts wird nie geschlossen.";
                    return Result::Error;
                }
                const char c = text_[at_];
                if (c == '"') {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                        field += '"';
                        at_ += 2;
                        continue;
                    }
                    ++at_;
                    break;
                }
                // A line break inside quotes is part of the value, as it stands.
                if (c == '\n' || (c == '\r' && !(at_ + 1 < text_.size() && text_[at_ + 1] == '\n'))) ++line_;
                field += c;
                ++at_;
            }
            if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
                error_ = "Zeile " + std::to_string(line_) +
                         ": Nach dem schließenden Anführungszeichen eines Werts folgt weder Komma noch Zeilenende.";
                return Result::Error;
            }
        } else {
            const std::size_t end = text_.find_first_of(",\"\r\n", at_);
            const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
            if (stop < text_.size() && text_[stop] == '"') {
                error_ = "Zeile " + std::to_string(line_) +
                         ": Ein Anführungszeichen mitten in einem Wert; ein Wert mit Anführungszeichen muss "
                         "ganz in Anführungszeichen stehen (darin verdoppelt).";
                return Result::Error;
            }
            field.assign(text_.substr(at_, stop - at_));
            at_ = stop;
        }
        fields.push_back(field);
        if (at_ >= text_.size()) return Result::Record;
        if (text_[at_] == ',') {
            ++at_;
            continue;
        }
        lineEnd();
        return Result::Record;
    }
}

}  // namespace cli
