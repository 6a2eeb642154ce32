// The sound set as a listener hears it, measured from the files and from
// single notes played through the synthesizer's own instruments: drum loops
// that still punch and thump, every voice in tune, contact sounds that stay a
// breath, the notes of the jingles, the title and the home phrase, the title's
// chord and the home phrase's low notes, and the leads' notes in their
// register where their phrases put them.
// TOLVEX_SOUND_FIGURES=1 prints what each measure gives; the bounds are set
// from today's figures (in the comments) with margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bass.h"
#include "drums.h"
#include "instruments.h"
#include "phrases.h"
#include "soundFiles.h"
#include "soundMeasure.h"

namespace {

constexpr size_t kSixteenth = kSoundBarSamples / 16;

void figure(const char* format, ...) __attribute__((format(printf, 1, 2)));
void figure(const char* format, ...) {
  if (std::getenv("TOLVEX_SOUND_FIGURES") == nullptr)
    return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

TEST(Listening, NoBeatIsSquashedAgainstItsCeiling) {
  for (const std::string& name : numberedSounds("beat140", 1, 63)) {
    SCOPED_TRACE(name);
    const std::vector<double> s = sound(name).asDoubles();
    ASSERT_FALSE(s.empty());
    double peak = 0.0;
    for (double x : s)
      peak = std::max(peak, std::fabs(x));
    size_t atCeiling = 0;
    for (double x : s)
      atCeiling += std::fabs(x) >= 0.99 * peak;
    double share = (double)atCeiling / (double)s.size();
    double crest = peak / rms(s, 0, s.size());
    figure("%s: %.5f%% of samples within 1%% of the peak, crest factor %.2f\n", name.c_str(),
           100.0 * share, crest);
    // Today at most 0.056 % (beat14058) of the samples come within 1 % of the
    // peak, and the crest factor is 2.02 (beat14031, beat14039) to 4.53. A
    // loop driven hard into the clipper sits flat on its ceiling for whole
    // kick drums and loses the peaks that make it punch.
    EXPECT_LE(share, 0.002);
    EXPECT_GE(crest, 1.7);
  }
}

TEST(Listening, EveryBeatThumpsBelow60Hz) {
  for (const std::string& name : numberedSounds("beat140", 1, 63)) {
    SCOPED_TRACE(name);
    const std::vector<double> s = sound(name).asDoubles();
    ASSERT_GE(s.size(), (size_t)kSoundBarSamples);
    // The bar round the loop's first downbeat, wrapping as the loop does, so that its kick
    // sits whole in the middle of the window.
    std::vector<double> bar(kSoundBarSamples);
    for (size_t i = 0; i < bar.size(); ++i)
      bar[i] = s[(s.size() - bar.size() / 2 + i) % s.size()];
    const double share = shareBelow(bar, 0, bar.size(), 60.0);
    figure("%s: %.1f%% of the power below 60 Hz\n", name.c_str(), 100.0 * share);
    // Today at least 10.5 % (beat14026): every kick falls to F1, G1 or A1. A kick an octave
    // up, thin as a tom, leaves less than 1 %.
    EXPECT_GE(share, 0.03);
  }
}

struct VoiceNote {
  std::string voice;
  int midi;
  std::function<soundgen::Buffer(double hz)> play;
};

soundgen::Buffer leadNote(int voice, double hz) {
  soundgen::Buffer out;
  soundgen::Rng rng(7);
  soundgen::playNote(voice, {0, soundgen::secondsToSamples(0.6), hz, 0.8}, out, rng);
  return out;
}

// The lowest and the highest note each voice plays in the set (the glass
// voice also sings the low notes of leaving1.wav and the jingles' top octave).
std::vector<VoiceNote> voiceNotes() {
  std::vector<VoiceNote> notes;
  const struct {
    const char* name;
    int voice, low, high;
  } leads[] = {
      {"analog lead", soundgen::kVoiceAnalog, 62, 77},
      {"pulse lead", soundgen::kVoicePulse, 62, 77},
      {"flute lead", soundgen::kVoiceFlute, 62, 89},
      {"bell lead", soundgen::kVoiceBell, 62, 89},
      {"string lead", soundgen::kVoiceString, 62, 77},
      {"glass lead", soundgen::kVoiceGlass, 45, 101},
  };
  for (const auto& l : leads) {
    for (int midi : {l.low, l.high})
      notes.push_back({l.name, midi, [v = l.voice](double hz) { return leadNote(v, hz); }});
  }
  for (bool bright : {false, true}) {
    for (int midi : {26, 69}) {
      notes.push_back({bright ? "bright bass" : "round bass", midi, [bright](double hz) {
                         soundgen::Rng rng(3);
                         return soundgen::bassPluck(hz, bright, rng);
                       }});
    }
  }
  for (int midi : {50, 65}) {
    notes.push_back({"intro pad", midi, [](double hz) {
                       soundgen::Rng rng(5);
                       return soundgen::pad({hz}, 2.0, 0.1, rng);
                     }});
  }
  for (int midi : {38, 50})
    notes.push_back({"tom", midi, [](double hz) { return soundgen::tom(hz, 0.25); }});
  for (int midi : {74, 89})
    notes.push_back({"blip", midi, [](double hz) { return soundgen::blip(hz, 0.18); }});
  return notes;
}

TEST(Listening, EveryVoicePlaysItsNotesInTune) {
  for (const VoiceNote& n : voiceNotes()) {
    SCOPED_TRACE(n.voice + " at MIDI note " + std::to_string(n.midi));
    const double hz = midiHz(n.midi);
    const soundgen::Buffer b = n.play(hz);
    // 1.5 s from 0.1 s on: past the bass filter's sweep, long enough to resolve D1 and to average
    // out vibrato, tremolo and the beating of detuned copies. The search spans four semitones
    // either way, so a voice off by a semitone or more is measured where it is, not pulled to its
    // note.
    const size_t from = 4410, length = 65536;
    double strongest = strongestHz(b, from, length, hz * 0.79, hz * 1.26);
    double cents = centsFrom(centreHz(b, from, length, strongest), hz);
    figure("%s, MIDI %d: %+.2f cents\n", n.voice.c_str(), n.midi, cents);
    // Today every note is within 2.7 cents (the bright bass's D1, 0.1 Hz);
    // the leads within 2.3 (the pulse lead's D4). A voice tuned for 48 kHz is
    // 147 cents flat.
    EXPECT_NEAR(cents, 0.0, 5.0);
  }
}

TEST(Listening, ContactSoundsBreatheRatherThanHiss) {
  // How bright each sounds: its power-weighted mean frequency. Today hush.wav (noise round
  // 1.1 kHz, softened above) 1688 Hz and hush2.wav (darker noise with a low D) 909 Hz; the
  // bounds are half as much again either way. The same noise round 4.4 kHz gives 4613 Hz.
  const struct {
    const char* file;
    double lowHz, highHz;
  } cases[] = {
      {"hush.wav", 1100.0, 2500.0},
      {"hush2.wav", 600.0, 1400.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const double hz = brightnessHz(sound(c.file).asDoubles());
    figure("%s: %.0f Hz\n", c.file, hz);
    EXPECT_GE(hz, c.lowHz);
    EXPECT_LE(hz, c.highHz);
  }
}

// A written-out piece: each note as the player hears it, at the sixteenth it starts on.
struct Tune {
  std::string file;
  std::vector<std::pair<int, std::string>> notes;
};

TEST(Listening, JinglesTitleAndHomePhrasePlayTheirNotes) {
  const Tune tunes[] = {
      // Four bell notes of a chord a sixteenth apart, then the held top.
      {"explore1.wav", {{0, "D5"}, {1, "F5"}, {2, "A5"}, {3, "D6"}, {4, "F6"}}},
      {"explore2.wav", {{0, "G4"}, {1, "B4"}, {2, "D5"}, {3, "G5"}, {4, "D6"}}},
      {"explore3.wav", {{0, "F4"}, {1, "A4"}, {2, "C5"}, {3, "F5"}, {4, "A5"}}},
      {"explore4.wav", {{0, "C5"}, {1, "E5"}, {2, "G5"}, {3, "C6"}, {4, "D6"}}},
      // T-O-L, V-E-X in bells over the swelling chord.
      {"introTOLVEX.wav", {{8, "D5"}, {12, "A5"}, {16, "F5"}, {32, "E5"}, {36, "C5"}, {40, "D5"}}},
      // The flute stepping down from A4 to D4.
      {"leaving1.wav",
       {{0, "A4"},
        {8, "C5"},
        {12, "D5"},
        {16, "A4"},
        {28, "G4"},
        {32, "F4"},
        {40, "G4"},
        {44, "E4"},
        {48, "D4"}}},
  };
  for (const Tune& tune : tunes) {
    const std::vector<double> s = sound(tune.file).asDoubles();
    for (const auto& [sixteenth, note] : tune.notes) {
      SCOPED_TRACE(tune.file + ", " + note + " at sixteenth " + std::to_string(sixteenth));
      const AroundOnset a = aroundOnset(s, sixteenth * kSixteenth);
      // The semitone from G3 to C8 that grows most there is the note that
      // starts: today it grows at least 2.3 times as much as any other.
      int heard = 0;
      double most = -1e300, second = -1e300;
      for (int m = 55; m <= 108; ++m) {
        double rise = riseAt(a, midiHz(m));
        if (rise > most) {
          second = most;
          most = rise;
          heard = m;
        } else if (rise > second) {
          second = rise;
        }
      }
      figure("%s, %s at sixteenth %d: heard MIDI %d (%d), %.1f times the next\n", tune.file.c_str(),
             note.c_str(), sixteenth, heard, midiOfName(note), most / second);
      EXPECT_EQ(heard, midiOfName(note));
    }
  }
}

// Notes held over a stretch: the semitones from `lowest` to `highest` that sound strongest
// there are those named.
struct Held {
  std::string file;
  int sixteenth;  // the stretch starts 50 ms after it
  std::string lowest, highest;
  std::vector<std::string> notes;
};

TEST(Listening, HeldChordAndLowNotesAreThoseNamed) {
  const Held held[] = {
      // The title's chord once it has swelled, under the bells: D minor with the ninth.
      {"introTOLVEX.wav", 32, "C3", "F#4", {"D3", "A3", "C4", "E4", "F4"}},
      // The glass's low notes under leaving1.wav's flute, a bar each.
      {"leaving1.wav", 0, "E2", "F#3", {"D3"}},
      {"leaving1.wav", 16, "E2", "F#3", {"B2"}},
      {"leaving1.wav", 32, "E2", "F#3", {"A2"}},
      {"leaving1.wav", 48, "E2", "F#3", {"D3"}},
  };
  for (const Held& h : held) {
    SCOPED_TRACE(h.file + " from sixteenth " + std::to_string(h.sixteenth));
    // 65536 samples (1.5 s): they tell neighbouring semitones apart from E2 up, average out
    // the beating of the chord's detuned copies and end within a bar of the low notes.
    const std::vector<double> w =
        windowed(sound(h.file).asDoubles(), h.sixteenth * kSixteenth + 2205, 65536);
    std::vector<std::pair<double, int>> loudest;
    for (int m = midiOfName(h.lowest); m <= midiOfName(h.highest); ++m)
      loudest.push_back({magnitudeAt(w, midiHz(m)), m});
    std::sort(loudest.rbegin(), loudest.rend());
    ASSERT_GT(loudest.size(), h.notes.size());
    std::vector<int> heard, named;
    for (size_t i = 0; i < h.notes.size(); ++i) {
      heard.push_back(loudest[i].second);
      named.push_back(midiOfName(h.notes[i]));
    }
    std::sort(heard.begin(), heard.end());
    std::sort(named.begin(), named.end());
    const double margin = loudest[h.notes.size() - 1].first / loudest[h.notes.size()].first;
    figure("%s from sixteenth %d: the %zu loudest %.1f times the next\n", h.file.c_str(),
           h.sixteenth, h.notes.size(), margin);
    // Today the chord's notes sound at least 2.2 times as strong as any other semitone (the
    // octave of its D), the low notes 30 times.
    EXPECT_EQ(heard, named);
  }
}

// A lead's file beside the phrase it was made from.
struct LeadTake {
  std::string name;
  soundgen::LeadPhrase phrase;
  std::vector<double> samples;
};

std::vector<LeadTake> leadTakes() {
  std::vector<LeadTake> takes;
  for (int number = 1; number <= soundgen::kLeadCount; ++number) {
    std::string name = "synthLead0" + std::to_string(number) + ".wav";
    takes.push_back({name, soundgen::leadPhrase(number), sound(name).asDoubles()});
  }
  return takes;
}

TEST(Listening, LeadNotesSoundWhereTheirPhrasesPlaceThem) {
  for (const LeadTake& lead : leadTakes()) {
    SCOPED_TRACE(lead.name);
    // The phrase leaves no half bar without a new note...
    for (int half = 0; half < 2 * lead.phrase.bars; ++half) {
      const int from = half * 8 * (int)kSixteenth, to = from + 8 * (int)kSixteenth;
      EXPECT_TRUE(std::any_of(
          lead.phrase.notes.begin(), lead.phrase.notes.end(),
          [&](const soundgen::PlacedNote& n) { return n.start >= from && n.start < to; }))
          << "no note starts in half bar " << half + 1;
    }
    // ...keeps to its voice's register, D4 to F5 and the bright voices an octave higher...
    int lowest = 127, highest = 0;
    for (const soundgen::PlacedNote& note : lead.phrase.notes) {
      lowest = std::min(lowest, note.midi);
      highest = std::max(highest, note.midi);
    }
    const bool bright = lead.phrase.voice == soundgen::kVoiceFlute ||
                        lead.phrase.voice == soundgen::kVoiceBell ||
                        lead.phrase.voice == soundgen::kVoiceGlass;
    EXPECT_GE(lowest, midiOfName(bright ? "D5" : "D4"));
    EXPECT_LE(highest, midiOfName(bright ? "F6" : "F5"));
    // ...and the file sounds each note where the phrase puts it: of the
    // semitones round the phrase's range, the note with its harmonics grows
    // there about as much as any. A plucked string's random first burst can
    // favour the octave or the fifth, so it need not be the most. A note that
    // repeats the one before adds little that the ear (or this measure) can
    // tell, and is passed over.
    int previous = -1;
    for (const soundgen::PlacedNote& note : lead.phrase.notes) {
      if (note.midi == previous)
        continue;
      previous = note.midi;
      const AroundOnset a = aroundOnset(lead.samples, (size_t)note.start);
      double strongest = 0.0;
      for (int m = lowest - 2; m <= highest + 2; ++m)
        strongest = std::max(strongest, noteRise(a, m));
      const double share = strongest > 0.0 ? noteRise(a, note.midi) / strongest : 0.0;
      const int sixteenth = note.start / (int)kSixteenth;
      figure("%s at sixteenth %d: MIDI %d grows %.2f of the most\n", lead.name.c_str(), sixteenth,
             note.midi, share);
      // Today at least 0.73 (synthLead011 at sixteenth 14, a string's D4
      // against its octave); a note that is not there, or is another note,
      // grows far less than the one that sounds.
      EXPECT_GE(share, 0.5) << "MIDI " << note.midi << " at sixteenth " << sixteenth;
    }
  }
}

}  // namespace
