// The show soak: a day of show time in minutes of wall time. The program's own run plays
// a show folder on a scripted clock that starts shortly before the 32-bit clock wraps,
// loading on demand as the show does, with the scene drawn in only one frame of many.
// After every round of sets it samples the managed-memory count and the process's
// resident memory, and at the end it reports whether they stayed flat after the first
// round, the longest wait between two sets, and the wall time the day took.
//
//   show_soak [FOLDER] [--hours H] [--frame-ms MS] [--draw-every N] [--csv FILE]
//   show_soak --launcher [--shape S] [--seconds N] [--hours H] [--frame-ms MS] [--draw-every N] [--csv FILE]
//
// Without FOLDER it writes a show folder of its own into a scratch folder (soak_folder.h);
// a given folder is played as it is, with its own settings, and gets the show's log. The
// show's log lines go to standard output, the soak's report to standard error.
//
// With --launcher it plays the launcher's show instead: the photo library of 10,000
// pictures (library_folder.h) dealt into generated sets of the shape (1 unless given),
// each shown N seconds (30 unless given), loading on demand with the default target of
// 1000 sprites. It samples after every set, and judges the memory from the set at which
// the sprites reached the target on.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "prismatek/core/entity.h"
#include "prismatek/prismatek.h"
#include "prismatek/surfaces/texture.h"
#include "show/base/host.h"
#include "show/base/state.h"
#include "library_folder.h"
#include "show/loop/launcher_show.h"
#include "soak_folder.h"
#include "support/scratch_folder.h"
#include "support/show_folder.h"

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
// Before the clock's wrap from 2^31 - 1 to -2^31: the set-up and the first rounds run
// before it, the rest of the day after it.
constexpr std::int32_t kBeforeWrapMilliSecs = 10 * kMinute;
// How far a launched show's resident memory may wander once settled: the allocator's 1 MiB.
constexpr std::int64_t kLauncherResidentSlack = 1024 * 1024;
// Every this many frames the soak reads the resident memory for its peak.
constexpr std::int64_t kPeakEvery = 1000;

struct Options {
    std::string folder;  // empty: the soak writes its own
    double hours = 24;
    std::int32_t frameMilliSecs = 60;
    std::int64_t drawEvery = 100;
    std::string csv;
    bool launcher = false;
    std::int32_t shape = 1;
    std::int32_t seconds = 30;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: show_soak [FOLDER] [--hours H] [--frame-ms MS] [--draw-every N] [--csv FILE]\n"
                 "       show_soak --launcher [--shape S] [--seconds N] [--hours H] [--frame-ms MS] [--draw-every N]"
                 " [--csv FILE]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (arg == "--hours") options.hours = std::atof(value().c_str());
        else if (arg == "--frame-ms") options.frameMilliSecs = std::atoi(value().c_str());
        else if (arg == "--draw-every") options.drawEvery = std::atoll(value().c_str());
        else if (arg == "--csv") options.csv = value();
        else if (arg == "--launcher") options.launcher = true;
        else if (arg == "--shape") options.shape = std::atoi(value().c_str());
        else if (arg == "--seconds") options.seconds = std::atoi(value().c_str());
        else if (arg.starts_with("--") || !options.folder.empty()) Usage();
        else options.folder = arg;
    }
    if (!(options.hours > 0) || options.frameMilliSecs <= 0 || options.drawEvery <= 0) Usage();
    // A launched show of sets without a time limit would never move on.
    if (options.launcher && (!options.folder.empty() || options.seconds <= 0 || options.shape < 1 ||
                             options.shape >= korvelle::kShapeCount))
        Usage();
    return options;
}

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The scripted host, with the process's true managed-memory count: the show's eviction
// weighs it against its limit, and the soak watches it.
class SoakHost final : public korvelle::ShowHost {
public:
    std::int32_t MilliSecs() override { return script.MilliSecs(); }
    std::time_t WallClock() override { return script.WallClock(); }
    platform::TInput& Input() override { return script.Input(); }
    void Present(platform::PresentMode mode) override { script.Present(mode); }
    std::int64_t ManagedBytes() override { return platform::ManagedBytes(); }
    void SeedRandom(std::uint32_t seed) override { script.SeedRandom(seed); }
    int Rand(int lo, int hi) override { return script.Rand(lo, hi); }
    korvelle::TVramQuery& VideoMemory() override { return script.VideoMemory(); }

    korvelle::ScriptedHost script;
};

struct Sample {
    int round = 0;
    double showHours = 0;
    std::int64_t managed = 0;
    std::int64_t resident = 0;
    std::size_t entities = 0;
    std::size_t textures = 0;
    std::int32_t sprites = 0;
    std::size_t pools = 0;
};

// What a viewer does now and then, at show-time periods that fall into every part of the
// show cycle: move the mouse (the statistics overlay shows for 15 s), call a fly-by, touch
// the picture in the middle of the screen, end the shape early. Each first happens in the
// first round, so what a path costs once (the renderer's first text, say) is paid there.
struct Habit {
    std::int64_t first;
    std::int64_t every;
    void (*act)(platform::ScriptedInput&, std::int64_t count);
};

const Habit kHabits[] = {
    {20 * kSecond, 53 * kMinute,
     [](platform::ScriptedInput& in, std::int64_t n) { in.PointerMoved(40 + n % 80, 30 + n % 60); }},
    {30 * kSecond, 41 * kMinute, [](platform::ScriptedInput& in, std::int64_t) { in.TapKey(platform::key::F); }},
    {40 * kSecond, 97 * kMinute,
     [](platform::ScriptedInput& in, std::int64_t) {
         in.PointerMoved(80, 60);
         in.Click(platform::button::Left);
     }},
    {50 * kSecond, 131 * kMinute, [](platform::ScriptedInput& in, std::int64_t) { in.TapKey(platform::key::N); }},
};

class Soak {
public:
    Soak(const Options& options, korvelle::ShowState& show, SoakHost& host)
        : options_(options), show_(show), host_(host), day_(static_cast<std::int64_t>(options.hours * kHour)) {}

    // Called at every presented frame, loading screens included.
    void OnPresent() {
        shown_ += options_.frameMilliSecs;
        ++frames_;
        NoteTheWrap();
        NoteSetChange();
        if (frames_ % kPeakEvery == 0) peakResident_ = std::max(peakResident_, ResidentBytes());
        const bool acted = ActOnHabits();
        if (shown_ >= day_) host_.script.input.TapKey(platform::key::Escape);
        ThinTheDrawing(acted);
    }

    void Report(double wallSeconds, int exitCode) const;
    void ReportFromTheTarget() const;
    void WriteCsv(const std::string& path) const;

private:
    void NoteTheWrap() {
        const std::int32_t now = host_.MilliSecs();
        if (wrapAt_ < 0 && lastClock_ > 0 && now < 0) wrapAt_ = shown_;
        lastClock_ = now;
    }

    // A set is on show from the first frame after its load; each round of the set list
    // ends a sample.
    void NoteSetChange() {
        if (show_.loop.phase != korvelle::kSetOnShow || show_.sets.ActiveImageSet.get() == onShow_) return;
        onShow_ = show_.sets.ActiveImageSet.get();
        if (loads_ == 0) roundLength_ = options_.launcher ? 1 : std::max<std::size_t>(show_.program.SetList.Count(), 1);
        longestWait_ = std::max(longestWait_, shown_ - lastLoadAt_);
        lastLoadAt_ = shown_;
        if (wrapAt_ >= 0) ++loadsAfterWrap_;
        if (loads_++ % roundLength_ == 0) TakeSample();
    }

    void TakeSample() {
        Sample s;
        s.round = static_cast<int>(samples_.size());
        s.showHours = static_cast<double>(shown_) / kHour;
        s.managed = platform::ManagedBytes();
        s.resident = ResidentBytes();
        s.entities = prismatek::TEntity::entity_list.Count();
        s.textures = prismatek::TTexture::tex_list.Count();
        s.sprites = show_.road.TotalSprites;
        s.pools = show_.program.PicturePools.Count();
        samples_.push_back(s);
        // From this set on, the next set's pictures no longer fit under the target.
        const std::int32_t largestSet = show_.ShapeMax[static_cast<std::size_t>(options_.shape)];
        if (options_.launcher && targetReachedAt_ < 0 && s.sprites > show_.settings.TargetSprites - largestSet)
            targetReachedAt_ = static_cast<std::int64_t>(samples_.size()) - 1;
        std::fprintf(stderr, "%s %4d  %6.2f h  managed %9lld B  resident %7lld KiB  entities %5zu  textures %4zu\n",
                     options_.launcher ? "set  " : "round", s.round, s.showHours, static_cast<long long>(s.managed),
                     static_cast<long long>(s.resident / 1024), s.entities, s.textures);
    }

    bool ActOnHabits() {
        bool acted = false;
        for (const Habit& habit : kHabits) {
            // The act's count since the show began: a new one in this frame acts.
            const auto count = [&](std::int64_t t) { return t < habit.first ? -1 : (t - habit.first) / habit.every; };
            if (count(shown_) == count(shown_ - options_.frameMilliSecs)) continue;
            habit.act(host_.script.input, count(shown_));
            acted = true;
        }
        return acted;
    }

    // The next frame draws the scene only every drawEvery frames, and after a viewer's
    // act so that a click picks on a scene just drawn; the others hide both cameras.
    // A frame that drew is shown on the display.
    void ThinTheDrawing(bool acted) {
        host_.script.toDisplay = drawing_;
        drawing_ = acted || frames_ % options_.drawEvery == 0;
        for (const auto& camera : {show_.scene.Camera, show_.scene.HUDCamera}) {
            if (!camera) continue;
            if (drawing_) camera->ShowEntity();
            else camera->HideEntity();
        }
    }

    const Options& options_;
    korvelle::ShowState& show_;
    SoakHost& host_;
    const std::int64_t day_;
    std::int64_t shown_ = 0;  // ms of show time
    std::int64_t frames_ = 0;
    bool drawing_ = true;
    std::int32_t lastClock_ = 0;
    std::int64_t wrapAt_ = -1;
    const korvelle::TImageSet* onShow_ = nullptr;
    std::size_t roundLength_ = 1;
    std::int64_t loads_ = 0;
    std::int64_t loadsAfterWrap_ = 0;
    std::int64_t lastLoadAt_ = 0;
    std::int64_t longestWait_ = 0;
    std::int64_t peakResident_ = 0;
    std::int64_t targetReachedAt_ = -1;  // the sample at which a launched show's sprites reached the target
    std::vector<Sample> samples_;
};

// The largest rise of a figure over the rounds after the first: the highest value of the
// later half of those rounds less the highest of the earlier half.
template <class Figure>
std::int64_t LateRise(const std::vector<Sample>& samples, Figure figure) {
    if (samples.size() < 3) return 0;
    const std::size_t middle = 1 + (samples.size() - 1) / 2;
    std::int64_t early = std::numeric_limits<std::int64_t>::min(), late = early;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        std::int64_t& highest = i < middle ? early : late;
        highest = std::max(highest, static_cast<std::int64_t>(figure(samples[i])));
    }
    return late - early;
}

void Soak::Report(double wallSeconds, int exitCode) const {
    const auto kib = [](std::int64_t bytes) { return static_cast<long long>(bytes / 1024); };
    const bool ended = exitCode == 0 && shown_ >= day_ && shown_ < day_ + 60 * 1000;
    std::fprintf(stderr, "\n---- soak report ----\n");
    std::fprintf(stderr, "show time %.2f h in %lld frames of %d ms; wall time %.1f s (%.2f us a frame)\n",
                 static_cast<double>(shown_) / kHour, static_cast<long long>(frames_), options_.frameMilliSecs,
                 wallSeconds, wallSeconds * 1e6 / static_cast<double>(std::max<std::int64_t>(frames_, 1)));
    std::fprintf(stderr, "ended: %s (program answered %d, %lld ms of show time after Escape was first pressed)\n",
                 ended ? "yes" : "NO", exitCode, static_cast<long long>(shown_ - day_));
    // The wait after the last set load, up to the end, counts too: a show that stood still
    // loads nothing more.
    const std::int64_t longestWait = std::max(longestWait_, shown_ - lastLoadAt_);
    std::fprintf(stderr, "set loads: %lld in %zu rounds of %zu sets; longest show time without a new set %.1f min\n",
                 static_cast<long long>(loads_), samples_.empty() ? 0 : samples_.size() - 1, roundLength_,
                 static_cast<double>(longestWait) / kMinute);
    if (wrapAt_ >= 0)
        std::fprintf(stderr, "clock wrap: crossed at %.2f h of show time; %lld set loads after it\n",
                     static_cast<double>(wrapAt_) / kHour, static_cast<long long>(loadsAfterWrap_));
    else
        std::fprintf(stderr, "clock wrap: NOT crossed\n");
    if (options_.launcher) {
        ReportFromTheTarget();
        return;
    }
    if (samples_.size() < 3) {
        std::fprintf(stderr, "too few rounds to judge memory (%zu samples)\n", samples_.size());
        return;
    }
    const Sample& first = samples_[1];
    const Sample& last = samples_.back();
    const auto [minManaged, maxManaged] = std::minmax_element(
        samples_.begin() + 1, samples_.end(), [](const Sample& a, const Sample& b) { return a.managed < b.managed; });
    const auto [minResident, maxResident] = std::minmax_element(
        samples_.begin() + 1, samples_.end(), [](const Sample& a, const Sample& b) { return a.resident < b.resident; });
    const std::int64_t managedRise = LateRise(samples_, [](const Sample& s) { return s.managed; });
    const std::int64_t residentRise = LateRise(samples_, [](const Sample& s) { return s.resident; });
    const std::int64_t entityRise = LateRise(samples_, [](const Sample& s) { return s.entities; });
    const std::int64_t textureRise = LateRise(samples_, [](const Sample& s) { return s.textures; });
    std::fprintf(stderr,
                 "managed memory: start %lld KiB, after round 1 %lld KiB, last %lld KiB, rounds 2 on %lld..%lld KiB\n",
                 kib(samples_[0].managed), kib(first.managed), kib(last.managed), kib(minManaged->managed),
                 kib(maxManaged->managed));
    std::fprintf(stderr,
                 "resident memory: start %lld KiB, after round 1 %lld KiB, last %lld KiB, rounds 2 on %lld..%lld KiB, "
                 "peak %lld KiB\n",
                 kib(samples_[0].resident), kib(first.resident), kib(last.resident), kib(minResident->resident),
                 kib(maxResident->resident), kib(std::max(peakResident_, maxResident->resident)));
    // Flat: the later half of the rounds after the first reaches no higher than the
    // earlier half did; the resident memory may wander by the allocator's 1 MiB.
    const bool managedFlat = managedRise <= 0 && entityRise <= 0 && textureRise <= 0;
    const bool residentFlat = residentRise <= 1024 * 1024;
    std::fprintf(stderr, "managed memory flat after round 1: %s (late rise %lld B; entities %lld, textures %lld)\n",
                 managedFlat ? "yes" : "NO", static_cast<long long>(managedRise), static_cast<long long>(entityRise),
                 static_cast<long long>(textureRise));
    std::fprintf(stderr, "resident memory flat after round 1: %s (late rise %lld KiB)\n", residentFlat ? "yes" : "NO",
                 kib(residentRise));
}

// A launched show loads set after set until its sprites reach the target; from then on
// each set that comes on makes room for itself, and the memory stays where it was then.
void Soak::ReportFromTheTarget() const {
    const auto kib = [](std::int64_t bytes) { return static_cast<long long>(bytes / 1024); };
    if (targetReachedAt_ < 0 || targetReachedAt_ + 2 >= static_cast<std::int64_t>(samples_.size())) {
        std::fprintf(stderr, "too few sets after the sprite target of %d was reached to judge memory\n",
                     show_.settings.TargetSprites);
        return;
    }
    const auto from = samples_.begin() + targetReachedAt_;
    const Sample& reached = *from;
    const auto highest = [&](auto figure) {
        std::int64_t most = std::numeric_limits<std::int64_t>::min();
        for (auto s = from; s != samples_.end(); ++s) most = std::max(most, static_cast<std::int64_t>(figure(*s)));
        return most;
    };
    const std::int64_t mostSprites = highest([](const Sample& s) { return s.sprites; });
    const std::int64_t mostResident = highest([](const Sample& s) { return s.resident; });
    const std::int64_t mostManaged = highest([](const Sample& s) { return s.managed; });
    const std::int64_t mostTextures = highest([](const Sample& s) { return s.textures; });
    std::fprintf(stderr, "sprite target %d reached at set %d (%.2f h); sprites after it at most %lld\n",
                 show_.settings.TargetSprites, reached.round, reached.showHours, static_cast<long long>(mostSprites));
    std::fprintf(stderr, "textures: %zu at the target, at most %lld after it\n", reached.textures,
                 static_cast<long long>(mostTextures));
    std::fprintf(stderr, "managed memory: %lld KiB at the target, last %lld KiB, highest after it %lld KiB\n",
                 kib(reached.managed), kib(samples_.back().managed), kib(mostManaged));
    std::fprintf(
        stderr, "resident memory: start %lld KiB, %lld KiB at the target, last %lld KiB, highest after it %lld KiB\n",
        kib(samples_.front().resident), kib(reached.resident), kib(samples_.back().resident), kib(mostResident));
    // The allocator settles some way above where the target found it, so flat means the
    // later half of the sets after it reaches no higher than the earlier half did, with
    // the sprites held to the target all along: a show that kept its pictures would hold
    // the whole folder by the end of its first round, and stay there.
    const std::vector<Sample> after(from, samples_.end());
    const std::int64_t lateRise = LateRise(after, [](const Sample& s) { return s.resident; });
    const bool flat = lateRise <= kLauncherResidentSlack && mostSprites <= show_.settings.TargetSprites;
    std::fprintf(stderr, "resident memory flat from the target on: %s (settling %lld KiB, late rise %lld KiB)\n",
                 flat ? "yes" : "NO", kib(mostResident - reached.resident), kib(lateRise));
}

void Soak::WriteCsv(const std::string& path) const {
    std::ofstream out(path);
    out << "round,show_hours,managed_bytes,resident_bytes,entities,textures,total_sprites,pools\n";
    for (const Sample& s : samples_)
        out << s.round << ',' << s.showHours << ',' << s.managed << ',' << s.resident << ',' << s.entities << ','
            << s.textures << ',' << s.sprites << ',' << s.pools << '\n';
}

// The launcher's show needs a working folder of its own (settings, the show's pictures,
// the log) beside the library it plays.
void WriteLauncherFolder(const std::string& root) {
    // Texture quality 4, a 160 x 120 window at 60 Hz, 128 MiB of video memory, loading on
    // demand, the default target of 1000 sprites and 64 MiB of managed memory.
    korvelle_test::WriteShowBase(root, {"4", "0", "160", "120", "60", "128", "1", "1000", "64"});
}

// The program as main runs it; in launcher mode the folder has no "Sets", so the program
// takes the launcher's path, and the window's part (choosing the folder, the shape and
// the time, then starting) is played by the soak.
int RunShow(const Options& options, korvelle::ShowState& show, const std::string& library) {
    if (options.launcher)
        show.standIns.ActionLoopUI = [&](korvelle::ShowState& show) {
            if (!korvelle::RunLauncherShow(show, library, options.shape, options.seconds))
                std::fprintf(stderr, "the launcher's show made no set of %s\n", library.c_str());
        };
    return korvelle_test::RunProgram(show);
}

int RunSoak(const Options& options) {
    std::optional<korvelle_test::ScratchFolder> scratch;
    std::string folder = options.folder;
    const std::string library = options.launcher ? korvelle_bench::LibraryFolder(10000) : "";
    if (folder.empty()) {
        scratch.emplace();
        folder = scratch->Path();
        std::fprintf(stderr, "writing the soak's show folder to %s\n", folder.c_str());
        if (options.launcher) WriteLauncherFolder(folder);
        else korvelle_soak::WriteSoakFolder(folder);
    }
    korvelle_test::InFolder in(folder);
    prismatek::StartEngine();
    SoakHost host;
    host.script.frameMilliSecs = options.frameMilliSecs;
    host.script.wallClock = std::time(nullptr);
    host.script.clock.Set(korvelle::ClockAfter(std::numeric_limits<std::int32_t>::max(), -kBeforeWrapMilliSecs));
    korvelle::ShowState show(host);
    Soak soak(options, show, host);
    host.script.onPresent = [&] { soak.OnPresent(); };

    const auto started = std::chrono::steady_clock::now();
    const int exitCode = RunShow(options, show, library);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    host.script.onPresent = nullptr;
    soak.Report(wall.count(), exitCode);
    if (!options.csv.empty()) soak.WriteCsv(options.csv);
    return exitCode;
}

int Run(int argc, char** argv) { return RunSoak(ParseOptions(argc, argv)); }

}  // namespace

int main(int argc, char** argv) { return platform::RunGuarded(Run, argc, argv); }
