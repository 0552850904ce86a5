#include "quillbox/cli/csvreader.h"

namespace cli {

bool CsvReader::has(std::size_t at) {
    while (at >= text_.size() && !ended_) {
        // Appending keeps every offset into the text; only dropRead moves them.
        if (!more_(buffer_)) ended_ = true;
        text_ = buffer_;
    }
    return at < text_.size();
}

void CsvReader::dropRead() {
    // Once the records read take half of what is held: each byte moves at
    // most once on average.
    if (!more_ || at_ == 0 || at_ * 2 < buffer_.size()) return;
    buffer_.erase(0, at_);
    text_ = buffer_;
    at_ = 0;
}

void CsvReader::lineEnd() {
    if (text_[at_] == '\r' && has(at_ + 1) && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
}

CsvReader::Result CsvReader::next(std::vector<std::string>& fields, std::size_t& line) {
    fields.clear();
    dropRead();
    if (!has(at_)) return Result::End;
    line = line_;
    std::string field;
    while (true) {
        field.clear();
        if (has(at_) && text_[at_] == '"') {
            const std::size_t openedOn = line_;
            ++at_;
            while (true) {
                if (!has(at_)) {
                    error_ = "Zeile " + std::to_string(openedOn) +
                             ": Das Anführungszeichen am Anfang eines Werts wird nie geschlossen.";
                    return Result::Error;
                }
                const char c = text_[at_];
                if (c == '"') {
                    if (has(at_ + 1) && text_[at_ + 1] == '"') {
                        field += '"';
                        at_ += 2;
                        continue;
                    }
                    ++at_;
                    break;
                }
                // A line break inside quotes is part of the value, as it stands.
                if (c == '\n' || (c == '\r' && !(has(at_ + 1) && text_[at_ + 1] == '\n'))) ++line_;
                field += c;
                ++at_;
            }
            if (has(at_) && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
                error_ = "Zeile " + std::to_string(line_) +
                         ": Nach dem schließenden Anführungszeichen eines Werts folgt weder Komma noch Zeilenende.";
                return Result::Error;
            }
        } else {
            std::size_t stop = at_;
            while (true) {
                const std::size_t end = text_.find_first_of(",\"\r\n", stop);
                if (end != std::string_view::npos) {
                    stop = end;
                    break;
                }
                stop = text_.size();
                if (!has(stop)) break;
            }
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
        if (!has(at_)) return Result::Record;
        if (text_[at_] == ',') {
            ++at_;
            continue;
        }
        lineEnd();
        return Result::Record;
    }
}

}  // namespace cli
