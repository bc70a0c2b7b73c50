/*
 * Interprets sound recipes line by line and writes the resulting WAV files under the names that
 * shippedName() gives their links. The first line sets the length and peak of a Track, and each
 * later line changes the current voice or mixes something into the track. Order matters: a voice
 * holds until the next one, and an echo repeats just what has been mixed in before it. Arguments
 * hands out a line's words one at a time, so values must be asked for in the order in which they
 * are written.
 */
#include "bundle/sounds/sounds.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "bundle/content_links.h"
#include "bundle/files.h"
#include "bundle/sounds/track.h"
#include "bundle/source_lines.h"

namespace moon::bundle {

namespace {

/// The words after a line's keyword, taken from left to right.
class Arguments {
public:
    explicit Arguments(const SourceLine& line)
        : line_(line), words_(line.rest.split(' ', Qt::SkipEmptyParts)) {}

    bool empty() const { return words_.isEmpty(); }

    double number() {
        constexpr double kLargest = Track::kSampleRate;
        bool isNumber = false;
        const double value = word().toDouble(&isNumber);
        // Written as a negated range so that NaN, which fails every comparison, is refused too. A
        // missing word arrives as an empty string and is no number either.
        if (!isNumber || !(value >= 0 && value <= kLargest)) line_.fail("a number is wrong or missing");
        return value;
    }

    /// The frequency of a note such as "A4" or "Bb3"; 0 for the rest ".".
    double note() {
        static const QRegularExpression form("^([A-G])([#b]?)([0-8])$");
        const QString name = word();
        if (name == ".") return 0;
        const QRegularExpressionMatch match = form.match(name);
        if (!match.hasMatch()) line_.fail(name + " is no note");
        const int accidental = (match.captured(2) == "#") - (match.captured(2) == "b");
        // The position in the string is the semitone above C, with dots for the black keys: C is
        // 0, E 4, F 5 and B 11.
        const auto semitone = QString("C.D.EF.G.A.B").indexOf(match.captured(1)) + accidental;
        constexpr int kA4 = 4 * 12 + 9;
        // Equal temperament counted from A4 at 440 Hz. A4 is 4 * 12 + 9 = 57, so its exponent is
        // 0; Bb3 is 3 * 12 + 11 - 1 = 46, eleven semitones lower, or about 233 Hz.
        return 440 * std::exp2(double(12 * match.captured(3).toInt() + semitone - kA4) / 12);
    }

private:
    QString word() { return empty() ? QString() : words_.takeFirst(); }

    // Kept by reference for error messages, so the line must outlive this object.
    const SourceLine& line_;
    QStringList words_;
};

Voice readVoice(Arguments& arguments) {
    // Braces guarantee evaluation from left to right, which the order of the words depends on; the
    // pairs below rely on it as well. An odd word at the end fails as a missing number.
    Voice voice{.attack = arguments.number(), .ring = arguments.number(), .partials = {}};
    while (!arguments.empty()) voice.partials.push_back({arguments.number(), arguments.number()});
    return voice;
}

void playNotes(Track& track, const Voice& voice, Arguments& arguments) {
    const double start = arguments.number();
    const double beat = arguments.number();
    const double volume = arguments.number();
    for (int i = 0; !arguments.empty(); ++i) {
        if (const double frequency = arguments.note(); frequency > 0) {
            // A rest adds no note but still takes a beat. With a start of 1 and a beat of 0.5, the
            // third entry sounds at 2 seconds.
            track.addNote(voice, start + i * beat, frequency, volume);
        }
    }
}

void play(Track& track, Voice& voice, const SourceLine& line) {
    Arguments arguments(line);
    if (line.keyword == "voice") {
        voice = readVoice(arguments);
    } else if (line.keyword == "notes") {
        playNotes(track, voice, arguments);
    } else if (line.keyword == "noise") {
        track.addNoise({arguments.number(), arguments.number(), arguments.number(), arguments.number()});
    } else if (line.keyword == "echo") {
        // Read into a variable first, because the order in which function arguments are evaluated
        // is unspecified and the two numbers could swap.
        const double delay = arguments.number();
        track.addEcho(delay, arguments.number());
    } else {
        line.fail("unknown instruction " + line.keyword);
    }
}

std::string synthesise(const std::filesystem::path& recipe) {
    const std::vector<SourceLine> lines = readSourceLines(recipe);
    if (lines.empty() || lines.front().keyword != "track")
        throw BuildError(recipe, "must begin with a track");
    Arguments header(lines.front());
    Track track(header.number());
    const double peak = header.number();
    // The peak is a fraction of full scale, and more than 1 would not fit into 16-bit samples.
    if (peak > 1) lines.front().fail("the peak is at most 1");

    Voice voice;
    for (std::size_t i = 1; i < lines.size(); ++i) play(track, voice, lines[i]);
    return track.toWav(peak);
}

}  // namespace

void buildSounds(const Folders& folders) {
    for (const std::filesystem::path& recipe : filesBelow(folders.content / "sounds", ".txt")) {
        writeFile(folders.bundle / "super_vault" / shippedName(soundLink(recipe)), synthesise(recipe));
    }
}

}  // namespace moon::bundle
