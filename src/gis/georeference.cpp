/*
 * Turns a georeference into the short text of its record and back, and keeps that record beside
 * the input file. Reading goes from the path through a size-limited read of the whole file to
 * parseGeoreference, which takes one item from each line and hands the numbers to parseOrigin and
 * parseRotation. Writing composes the full text first and then passes it on to be stored in one
 * step.
 */
#include "gis/georeference.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "gis/gis_messages.h"
#include "model/atomic_file.h"
#include "model/number_forms.h"

namespace terravel::gis {

namespace {

// Text that parses to an infinity or a NaN is refused like text that is no number.
std::optional<double> finiteNumber(std::string_view text) {
    const auto value = parseNumber(text, '.');
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Runs of blanks, tabs and line ends become one blank, so that a WKT
// definition written over several lines fits on the record's crs line.
std::string oneLine(std::string_view text) {
    std::string line;
    bool blank = false;
    // For example "A,\r\n  B" becomes "A, B": the carriage return writes the blank, and the line
    // feed and two blanks after it are skipped.
    for (char c : trimBlanks(text)) {
        const bool isBlank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (isBlank && blank) continue;
        line.push_back(isBlank ? ' ' : c);
        blank = isBlank;
    }
    return line;
}

}  // namespace

std::optional<std::pair<double, double>> parseOrigin(std::string_view text) {
    const std::size_t comma = text.find(',');
    // Exactly one comma is accepted. "500000,0,3300000" is refused, so a decimal comma cannot pass
    // as the separator and give a wrong point.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    const auto X0 = finiteNumber(text.substr(0, comma));
    const auto Y0 = finiteNumber(text.substr(comma + 1));
    if (!X0 || !Y0) return std::nullopt;
    return std::pair{*X0, *Y0};
}

std::optional<double> parseRotation(std::string_view text) { return finiteNumber(text); }

std::filesystem::path georeferenceFileOf(const std::filesystem::path& inputFile) {
    std::filesystem::path file = inputFile;
    // Input files that differ only in their extension share one record.
    file.replace_extension(".georef");
    return file;
}

std::string georeferenceText(const Georeference& georeference) {
    // A line end left inside the crs would make the rest of the definition a line of its own when
    // the record is read back.
    return "crs=" + oneLine(georeference.crs) + "\norigin=" + formatGeneral(georeference.X0) + "," +
           formatGeneral(georeference.Y0) + "\nrotation=" + formatGeneral(georeference.rotation) + "\n";
}

std::optional<Georeference> parseGeoreference(std::string_view text, std::string_view fileName, std::string& error) {
    Georeference read;
    bool haveCrs = false, haveOrigin = false;
    int number = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so that a message gives the line number an
        // editor shows.
        ++number;
        const std::string_view content = trimBlanks(line);
        if (content.empty()) continue;
        // The first equals sign splits the line, so a PROJ string keeps its own: "crs=+proj=utm
        // +zone=36" gives the value "+proj=utm +zone=36".
        const std::size_t equals = content.find('=');
        const std::string_view key = equals == std::string_view::npos ? content : trimBlanks(content.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view{}
                                                                        : trimBlanks(content.substr(equals + 1));
        if (key == "crs") {
            read.crs = std::string(value);
            // A repeated item replaces the earlier one, and an empty crs line after a good one
            // makes the record incomplete again.
            haveCrs = !value.empty();
        } else if (key == "origin") {
            const auto origin = parseOrigin(value);
            if (!origin) {
                error = messages::recordLine(fileName, number, content, messages::notAnOrigin);
                return std::nullopt;
            }
            read.X0 = origin->first;
            read.Y0 = origin->second;
            haveOrigin = true;
        } else if (key == "rotation") {
            const auto rotation = parseRotation(value);
            if (!rotation) {
                error = messages::recordLine(fileName, number, content, messages::notARotation);
                return std::nullopt;
            }
            read.rotation = *rotation;
        } else {
            error = messages::recordLine(fileName, number, content, messages::notAnItem);
            return std::nullopt;
        }
    }
    // A missing rotation is accepted and stays 0.
    if (!haveCrs || !haveOrigin) {
        error = messages::recordIncomplete(fileName);
        return std::nullopt;
    }
    return read;
}

GeoreferenceRead readGeoreference(const std::filesystem::path& inputFile) {
    GeoreferenceRead result;
    const std::filesystem::path file = georeferenceFileOf(inputFile);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return result;
    std::ifstream stream(file, std::ios::binary);
    // A record is a few short lines; anything much longer is no record of ours.
    constexpr std::streamsize limit = 1 << 20;
    std::string buffer(static_cast<std::size_t>(limit) + 1, '\0');
    // One byte more than the limit is asked for, so that a file of exactly 1048576 bytes is told
    // from a longer one. A shorter file sets the fail bit at its end, so the check below tests
    // bad() instead.
    stream.read(buffer.data(), limit + 1);
    if (stream.bad() || !stream.is_open() || stream.gcount() > limit) {
        result.error = messages::recordUnreadable(file.string());
        return result;
    }
    buffer.resize(static_cast<std::size_t>(stream.gcount()));
    result.georeference = parseGeoreference(buffer, file.string(), result.error);
    return result;
}

bool rememberGeoreference(const std::filesystem::path& inputFile, const Georeference& georeference) {
    return writeFileAtomically(georeferenceFileOf(inputFile), georeferenceText(georeference));
}

}  // namespace terravel::gis
