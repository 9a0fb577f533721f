// How long a user waits for the show: the time from the program's start to the first
// picture on screen (the first frame drawn outside a loading run with a set on show) and
// to the end of the loading screen (the first frame of the show with the bar gone), on the
// real clock and the real display, presents paced as the program paces them.
//
//   (a) a direct show: three sets over 70 photographs of 2 to 5 thousand pixels a side, a
//       third of them progressive of 4 to 5 thousand, all loaded before the show starts
//       (loading on demand off);
//   (b) a launcher show over a folder of 100 pictures: one generated set, loaded when it
//       comes on.
//
// Each is run three ways in one process, so a machine whose load changes slows all alike:
//   before   - one present per loading step, decoded on the show's thread (the old pace);
//   serial   - presents at the display's pace, decoded on the show's thread;
//   workers  - presents at the display's pace, decoded ahead on the other cores.
// A counter per figure in milliseconds, and each figure's ratio before/this. Beside them,
// in the same run:
//   floor_ms       - the direct show's photographs decoded by djpeg at the scale the show
//                    picks, one process after another: what one core does without the show;
//   workers_loaded_per_floor - the direct show loaded with its workers, from the program's
//                    start, against that floor;
//   *_resident_MiB - the process's resident size when the show is loaded, against the bytes
//                    of the textures then alive (*_texture_MiB, *_resident_per_texture);
//   *_peak_MiB     - the process's peak resident size from the show's start until it is loaded
//                    (the kernel's high-water mark, reset as the show starts), and how far it
//                    rose above the resident size once loaded (*_peak_over_loaded_MiB);
//   *_before_MiB, *_after_MiB - the resident size before the show starts and after it ends
//                    (the launcher's window is back then), and its anonymous part alone
//                    (*_anon_MiB): without the display driver's code, mapped by the first
//                    show and kept to the end.
// BM_ProgressiveColdAndWarm decodes one progressive photograph on a new thread, then again
// and again on that thread: the first pays for its memory afresh, the others find what the
// C library kept of it.
// BM_EachPhotographAgainstPlain times the show's decode of each photograph against the
// plain road (the whole picture decoded by the image library, then scaled to the same
// sides) and reports the slowest picture's ratio plain/show: at least 1 when no picture
// is slower on the show's road.
//
// BM_ManyLoads times loads of many small things at 1,000, 2,000 and 3,000: a "Menus"
// folder of that many sub-folders of one picture each, and a pool of that many pictures
// chained one to the next by its links file. Loading is linear in what it loads when each
// thousand more adds the same time: ms rises by equal steps (ms_each falls, since the
// bar's fade-in, a fixed 700 ms, is spread over more).
//
// The photographs are made once with ImageMagick and kept in the build folder.
//
// KORVELLE_BENCH_TIMELINE=1 prints the time of every present of the shows.
//
// Run by hand under a display: build with -DKORVELLE_BENCH=ON, CMAKE_BUILD_TYPE=Release,
// then build/bench/loading_bench (xvfb-run -a -s "-screen 0 1280x720x24" where there is none).

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/freeimage_picture.h"
#include "platform/keycodes.h"
#include "platform/memory.h"
#include "platform/picture_header.h"
#include "platform/random.h"
#include "prismatek/prismatek.h"
#include "prismatek/surfaces/texture.h"
#include "show/base/host.h"
#include "show/loop/game_loop.h"
#include "show/program.h"
#include "show/choreography/image_set.h"
#include "show/base/log.h"
#include "show/pictures/picture_load.h"
#include "show/choreography/picture_pool.h"
#include "show/pictures/picture_sprite.h"
#include "show/loop/staging.h"
#include "show/programme/start_end.h"
#include "show/base/state.h"
#include "support/scratch_folder.h"
#include "support/show_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPhotographs = 70;
constexpr int kLauncherPictures = 100;
constexpr int kLauncherShape = 1;  // the circle: up to 100 pictures make one set

// The real clock and display with keys the bench presses: the show ends at its first
// frame after loading.
class BenchHost final : public korvelle::ShowHost {
public:
    std::int32_t MilliSecs() override { return clock_.MilliSecs(); }
    std::time_t WallClock() override { return std::time(nullptr); }
    platform::TInput& Input() override { return input; }
    void Present(platform::PresentMode mode) override {
        platform::Present(mode);
        if (onPresent) onPresent();
    }
    std::int64_t ManagedBytes() override { return platform::ManagedBytes(); }
    void SeedRandom(std::uint32_t seed) override { random_.Seed(seed); }
    int Rand(int lo, int hi) override { return random_.Rand(lo, hi); }
    korvelle::TVramQuery& VideoMemory() override { return vram_; }
    std::int32_t RefreshMilliSecs() override { return everyStep ? 0 : ShowHost::RefreshMilliSecs(); }

    platform::ScriptedInput input;
    std::function<void()> onPresent;
    bool everyStep = false;

private:
    platform::RealClock clock_;
    platform::TRandom random_{1};
    korvelle::FakeVramQuery vram_;
};

struct Way {
    const char* name;
    bool everyStep;
    int workers;
};
// The workers' way first: its resident figures are the program's own, not what the ways
// before it left behind.
constexpr Way kWays[] = {{"workers", false, -1}, {"serial", false, 0}, {"before", true, 0}};

// Resident sizes in MiB: all, and the anonymous part alone. The rest is files mapped in,
// mostly the display driver's code, loaded with the first show and kept to the end.
struct Resident {
    double all = 0;
    double anonymous = 0;
    double peak = 0;  // since the high-water mark was last reset
};

struct Times {
    double firstPicture = 0;  // ms
    double loaded = 0;        // ms
    Resident whenLoaded;
    double textureLoaded = 0;  // MiB of the textures' pixels when loaded
    Resident before;           // before the show starts
    Resident after;            // after it has ended
};

constexpr double kMiB = 1024.0 * 1024.0;

Resident ResidentNow() {
    std::ifstream status("/proc/self/status");
    Resident now;
    for (std::string line; std::getline(status, line);) {
        const auto kib = [&] { return std::atof(line.c_str() + line.find(':') + 1) / 1024.0; };
        if (line.starts_with("VmRSS:")) now.all = kib();
        if (line.starts_with("RssAnon:")) now.anonymous = kib();
        if (line.starts_with("VmHWM:")) now.peak = kib();
    }
    return now;
}

// The kernel's high-water mark of the resident size starts again from the size now.
void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The pixels the engine's textures hold: the show's choice of what to keep on the card.
double TextureMiB() {
    double bytes = 0;
    for (const auto& texture : prismatek::TTexture::tex_list)
        if (texture && texture->pixmap)
            bytes += static_cast<double>(texture->pixmap->pitch) * texture->pixmap->height;
    return bytes / kMiB;
}

// Times one show from `run`'s start; the show is ended at the first frame after loading.
Times TimeShow(const Way& way, const std::function<void(korvelle::ShowState&)>& run) {
    prismatek::ResetEngine();
    BenchHost host;
    host.everyStep = way.everyStep;
    korvelle::ShowState show(host);
    show.road.decodeWorkers = way.workers;
    Times times;
    const Clock::time_point start = Clock::now();
    const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    // KORVELLE_BENCH_TIMELINE set prints every present: where the time goes.
    const bool timeline = std::getenv("KORVELLE_BENCH_TIMELINE") != nullptr;
    host.onPresent = [&] {
        if (timeline)
            std::fprintf(stderr, "%s %8.1f ms  loading %d  bar %d  sprites %d\n", way.name, since(),
                         show.progressBar.loadingPace.depth, show.progressBar.loadingBarVisible,
                         show.road.TotalSprites);
        if (show.progressBar.loadingPace.depth != 0 || !show.sets.ActiveImageSet ||
            show.loop.phase != korvelle::kSetOnShow)
            return;
        if (times.firstPicture == 0) times.firstPicture = since();
        if (times.loaded == 0 && show.progressBar.loadingBarVisible == 0) {
            times.loaded = since();
            times.whenLoaded = ResidentNow();
            times.textureLoaded = TextureMiB();
            host.input.TapKey(platform::key::Escape);
        }
    };
    ResetResidentPeak();
    times.before = ResidentNow();
    run(show);
    times.after = ResidentNow();
    return times;
}

std::string Quote(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

// 70 photographs: a fractal landscape scaled up with a camera's grain, saved at JPEG
// quality 90; two in three of 2,000 to 5,000 pixels a side with full colour, every third
// progressive of 4,000 to 5,000 with halved colour, as cameras and web galleries make them.
// Made once, in parallel, and kept.
fs::path Photographs() {
    const fs::path folder = fs::path(KORVELLE_BENCH_CACHE) / "loading_bench_photographs";
    if (fs::exists(folder / "done")) return folder;
    fs::create_directories(folder);
    std::string jobs;
    for (int i = 0; i < kPhotographs; ++i) {
        const bool progressive = i % 3 == 2;
        const int width = progressive ? 4000 + (i * 389) % 1001 : 2000 + (i * 437) % 3001;
        const int height = width * (i % 3 == 0 ? 9 : i % 3 == 1 ? 10 : 12) / 16;
        char name[32];
        std::snprintf(name, sizeof name, "photo %02d.jpg", i);
        jobs += std::to_string(i) + " " + std::to_string(width) + "x" + std::to_string(height) +
                (progressive ? " JPEG 2x2 " : " None 1x1 ") + Quote(folder / name) + "\n";
    }
    const fs::path list = folder / "jobs.txt";
    std::FILE* out = std::fopen(list.c_str(), "w");
    std::fputs(jobs.c_str(), out);
    std::fclose(out);
    const std::string command =
        "xargs -P 4 -L 1 sh -c 'convert -seed \"$0\" -size 400x300 plasma:fractal -resize \"$1\"! "
        "-attenuate 0.2 +noise Gaussian -interlace \"$2\" -sampling-factor \"$3\" -quality 90 \"$4\"' < " +
        Quote(list);
    std::fprintf(stderr, "making %d photographs in %s\n", kPhotographs, folder.c_str());
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "ImageMagick failed\n");
    std::fclose(std::fopen((folder / "done").c_str(), "w"));
    return folder;
}

// The direct show's folder: the photographs in three picture folders, one set each.
void WriteDirectShow(const fs::path& root) {
    korvelle_test::WriteShowBase(root, {"4", "0", "1280", "720", "60", "1024", "0", "1000", "512"});
    const fs::path photos = Photographs();
    int i = 0;
    const char* pools[] = {"Coast", "Hills", "Town"};
    for (const auto& entry : fs::directory_iterator(photos)) {
        if (entry.path().extension() != ".jpg") continue;
        const fs::path pool = root / "Pictures" / pools[i++ % 3];
        fs::create_directories(pool);
        fs::create_symlink(entry.path(), pool / entry.path().filename());
    }
    korvelle_test::WriteShowSet(root, "Tools", {"", "", "", "0", "Coast", "0"});
    korvelle_test::WriteShowSet(root, "Coast", {"Coast", "", "1", "20", "Hills", "0"});
    korvelle_test::WriteShowSet(root, "Hills", {"Hills", "", "1", "20", "Town", "0"});
    korvelle_test::WriteShowSet(root, "Town", {"Town", "", "1", "20", "Coast", "0"});
}

// The launcher's folder: 100 pictures of 1024 x 768, a third of them JPEGs.
void WriteLauncherShow(const fs::path& root) {
    korvelle_test::WriteShowBase(root, {"4", "0", "1280", "720", "60", "1024", "1", "1000", "512"});
    korvelle_test::WritePictureFolder(root / "Album", kLauncherPictures, 1024, 768, [](int number, int x, int y) {
        const auto level = static_cast<std::uint8_t>((x / 4 + y / 3 + number * 20) % 256);
        return korvelle_test::WithGrain({level, static_cast<std::uint8_t>(255 - level), 120, 255}, x, y);
    });
}

// The program's own run of the direct show.
void DirectShow(korvelle::ShowState& show) { korvelle::KorvelleMain(show); }

// The launcher's run of a show over a folder, after the program's start-up steps.
void LauncherShow(korvelle::ShowState& show) {
    show.program.ToolSet = std::make_shared<korvelle::TImageSet>();
    korvelle::OpenLog(show);
    korvelle::LoadProgressBarImages(show);
    korvelle::Start3D(show);
    show.settings.loadOnDemand = 1;
    korvelle::InitSetsFromPath(show, "Album", kLauncherShape, 20);
    if (show.sets.ActiveImageSet) korvelle::GamePlayLoop(show);
    korvelle::End3D(show);
    korvelle::CloseLog(show);
}

void Report(benchmark::State& run, const std::map<std::string, Times>& times) {
    const Times& before = times.at("before");
    for (const auto& [name, t] : times) {
        run.counters[name + "_first_ms"] = t.firstPicture;
        run.counters[name + "_loaded_ms"] = t.loaded;
        run.counters[name + "_resident_MiB"] = t.whenLoaded.all;
        run.counters[name + "_texture_MiB"] = t.textureLoaded;
        run.counters[name + "_resident_per_texture"] = t.whenLoaded.all / t.textureLoaded;
        run.counters[name + "_peak_MiB"] = t.whenLoaded.peak;
        run.counters[name + "_peak_over_loaded_MiB"] = t.whenLoaded.peak - t.whenLoaded.all;
        run.counters[name + "_before_MiB"] = t.before.all;
        run.counters[name + "_after_MiB"] = t.after.all;
        run.counters[name + "_before_anon_MiB"] = t.before.anonymous;
        run.counters[name + "_after_anon_MiB"] = t.after.anonymous;
        if (name == "before") continue;
        run.counters[name + "_first_x"] = before.firstPicture / t.firstPicture;
        run.counters[name + "_loaded_x"] = before.loaded / t.loaded;
    }
}

std::vector<std::string> PhotographPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(Photographs()))
        if (entry.path().extension() == ".jpg") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

constexpr float kTextureLimit = 1024;  // the texture quality of both shows

// The scale n/8 the show's decoder picks: the smallest of 1/8, 1/4, 1/2 and 1 whose sides
// cover the texture's.
int ShowScale(const platform::PictureSize& size) {
    const korvelle::TextureSides sides = korvelle::PlanTextureSides(
        static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height), kTextureLimit);
    const auto covers = [&](int n) {
        return (size.width * n + 7) / 8 >= sides.width && (size.height * n + 7) / 8 >= sides.height;
    };
    int n = 1;
    while (n < 8 && !covers(n)) n *= 2;
    return n;
}

// The photographs decoded by djpeg as the show decodes them (its scale, the fast transform,
// no smoothing), one process after another: what a single core does; ms.
double SingleCoreFloorMs() {
    std::string script;
    for (const std::string& path : PhotographPaths()) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const platform::PictureHeader header = platform::ReadPictureHeader(bytes);
        if (!header.size) continue;
        script += "djpeg -dct fast -nosmooth -scale " + std::to_string(ShowScale(*header.size)) +
                  "/8 -outfile /dev/null " + Quote(path) + " || exit 1\n";
    }
    korvelle_test::ScratchFolder folder;
    const fs::path file = fs::path(folder.Path()) / "floor.sh";
    std::ofstream(file) << script;
    const Clock::time_point start = Clock::now();
    const int status = std::system(("sh " + Quote(file)).c_str());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (status != 0) std::fprintf(stderr, "djpeg failed (libjpeg-turbo-progs installed?)\n");
    return ms;
}

void StartEngineOnce() {
    static const bool started = (prismatek::StartEngine(), true);
    benchmark::DoNotOptimize(started);
}

// withFloor: the show is of the photographs, and the single-core floor is measured too.
void BM_Loading(benchmark::State& run, void (*write)(const fs::path&), void (*show)(korvelle::ShowState&),
                bool withFloor) {
    StartEngineOnce();
    korvelle_test::ScratchFolder folder;
    write(folder.Path());
    korvelle_test::InFolder in(folder.Path());
    std::map<std::string, Times> times;
    double floor = 0;
    for (auto _ : run) {
        for (const Way& way : kWays) times[way.name] = TimeShow(way, show);
        if (withFloor) floor = SingleCoreFloorMs();
    }
    Report(run, times);
    if (!withFloor) return;
    run.counters["floor_ms"] = floor;
    run.counters["workers_loaded_per_floor"] = times.at("workers").loaded / floor;
}

BENCHMARK_CAPTURE(BM_Loading, direct_70_photographs, WriteDirectShow, DirectShow, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Loading, launcher_100_pictures, WriteLauncherShow, LauncherShow, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

double MilliSecsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Small pictures, each a little over the 2 KiB the show asks of a picture file.
constexpr int kSmallSide = 64;
korvelle_test::Rgba SmallPixel(int number, int x, int y) {
    const auto level = static_cast<std::uint8_t>((x * 5 + y * 3 + number * 7) % 256);
    return korvelle_test::WithGrain({level, 90, static_cast<std::uint8_t>(255 - level), 255}, x, y, 60);
}

void WriteMenus(const fs::path& root, int count) {
    for (int i = 0; i < count; ++i)
        korvelle_test::WritePictureFolder(root / "Menus" / ("menu " + std::to_string(i)), 1, kSmallSide, kSmallSide,
                                          SmallPixel);
}

// Each picture the child of the one before.
void WriteChainedPool(const fs::path& root, int count) {
    const fs::path pool = root / "Pictures" / "Chain";
    korvelle_test::WritePictureFolder(pool, count, kSmallSide, kSmallSide, SmallPixel);
    std::vector<std::string> links;
    const auto name = [](int number) {
        return "picture " + std::to_string(number) + (number % 3 == 2 ? ".jpg" : ".png");
    };
    for (int i = 0; i + 1 < count; ++i) {
        links.push_back(name(i));
        links.push_back(name(i + 1));
    }
    korvelle_test::WriteTextFile(pool / "links.kvr", links);
}

// Each answers the things it loaded.
std::size_t LoadManyMenus(korvelle::ShowState& show) {
    const auto menus = korvelle::LoadMenus(show, "Menus");
    return static_cast<std::size_t>(
        std::count_if(menus.begin(), menus.end(), [](const auto& menu) { return menu != nullptr; }));
}
std::size_t LoadChainedPool(korvelle::ShowState& show) {
    return korvelle::GetPool(show, "Chain", -1, 0)->ElementCount();
}

void BM_ManyLoads(benchmark::State& run, void (*write)(const fs::path&, int),
                  std::size_t (*load)(korvelle::ShowState&)) {
    StartEngineOnce();
    const int count = static_cast<int>(run.range(0));
    korvelle_test::ScratchFolder folder;
    korvelle_test::WriteShowBase(folder.Path(), {"4", "0", "1280", "720", "60", "1024", "0", "100000", "4096"});
    write(folder.Path(), count);
    korvelle_test::InFolder in(folder.Path());
    double ms = 0;
    std::size_t loaded = 0;
    for (auto _ : run) {
        prismatek::ResetEngine();
        BenchHost host;
        korvelle::ShowState show(host);
        show.program.ToolSet = std::make_shared<korvelle::TImageSet>();
        korvelle::OpenLog(show);
        korvelle::LoadProgressBarImages(show);
        korvelle::Start3D(show);
        ms += MilliSecsOf([&] { loaded = load(show); });
        korvelle::End3D(show);
        korvelle::CloseLog(show);
    }
    run.counters["ms"] = ms / static_cast<double>(run.iterations());
    run.counters["ms_each"] = ms / static_cast<double>(count * run.iterations());
    run.counters["loaded"] = static_cast<double>(loaded);
}
void ManySizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1000)->Arg(2000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}
BENCHMARK_CAPTURE(BM_ManyLoads, menus, WriteMenus, LoadManyMenus)->Apply(ManySizes);
BENCHMARK_CAPTURE(BM_ManyLoads, chained_pool, WriteChainedPool, LoadChainedPool)->Apply(ManySizes);

void PlainDecode(const std::string& path, float limit) {
    platform::FreeImagePicture full(FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0));
    if (!full) return;
    const korvelle::TextureSides sides =
        korvelle::PlanTextureSides(static_cast<std::int32_t>(FreeImage_GetWidth(full.get())),
                                   static_cast<std::int32_t>(FreeImage_GetHeight(full.get())), limit);
    platform::FreeImagePicture scaled(FreeImage_Rescale(full.get(), sides.width, sides.height, FILTER_BILINEAR));
    benchmark::DoNotOptimize(scaled.get());
}

void BM_EachPhotographAgainstPlain(benchmark::State& run) {
    const std::vector<std::string> paths = PhotographPaths();
    constexpr float kLimit = kTextureLimit;
    std::vector<double> ratios;
    double plain = 0, road = 0;
    for (auto _ : run) {
        ratios.clear();
        for (const std::string& path : paths) {
            const double p = MilliSecsOf([&] { PlainDecode(path, kLimit); });
            const double r =
                MilliSecsOf([&] { benchmark::DoNotOptimize(korvelle::DecodeScaledPicture(path, kLimit)); });
            plain += p;
            road += r;
            ratios.push_back(p / r);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    run.counters["plain_ms_each"] = plain / static_cast<double>(paths.size() * run.iterations());
    run.counters["show_ms_each"] = road / static_cast<double>(paths.size() * run.iterations());
    run.counters["slowest_plain_x"] = ratios.empty() ? 0 : ratios.front();
    run.counters["median_plain_x"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_EachPhotographAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

namespace {

constexpr std::uint8_t kProgressiveFrame[] = {0xFF, 0xC2};  // the marker of a progressive frame

// The largest progressive photograph, decoded on a thread of its own as a worker decodes:
// first_ms when its memory is new to the thread, then_ms the median of the decodes after.
void BM_ProgressiveColdAndWarm(benchmark::State& run) {
    std::string largest;
    std::int64_t pixels = 0;
    for (const std::string& path : PhotographPaths()) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const platform::PictureHeader header = platform::ReadPictureHeader(bytes);
        const bool progressive = std::search(bytes.begin(), bytes.end(), std::begin(kProgressiveFrame),
                                             std::end(kProgressiveFrame)) != bytes.end();
        if (header.size && progressive && header.size->width * header.size->height > pixels) {
            pixels = header.size->width * header.size->height;
            largest = path;
        }
    }
    std::vector<double> times;
    for (auto _ : run) {
        std::thread worker([&] {
            for (int i = 0; i < 6; ++i)
                times.push_back(MilliSecsOf(
                    [&] { benchmark::DoNotOptimize(korvelle::DecodeScaledPicture(largest, kTextureLimit)); }));
        });
        worker.join();
    }
    std::sort(times.begin() + 1, times.end());
    run.counters["first_ms"] = times.front();
    run.counters["then_ms"] = times[1 + (times.size() - 1) / 2];
    run.counters["megapixels"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_ProgressiveColdAndWarm)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
