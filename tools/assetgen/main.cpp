// quilmore-assetgen: draws, synthesizes and writes every asset the game loads.
#include "AssetList.h"
#include "CatalogueCheck.h"
#include "Canvas.h"
#include "Fonts.h"
#include "Producers.h"
#include "level/LevelLayout.h"
#include "Manifest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Turns the command line into a list of asset jobs, runs them on a pool of threads and writes the
// wanted results into the output folder. parse fills Options, makers pairs asset names with the
// functions that produce their bytes, and run picks the jobs and joins the workers before the
// manifest, contact sheet and desktop icons are written. Workers share an atomic job counter and a
// failure flag; a failure stops further jobs from being taken and skips those last steps.
// Command-line and catalogue errors exit through fail, later ones reach main as exceptions, and
// both give exit code 1.
const char* kUsage =
    "Usage: quilmore-assetgen --out DIR [options]\n"
    "Draws the pictures, synthesizes the sounds and writes the particle files and the font\n"
    "of the game into DIR. The same inputs give the same bytes on every run.\n"
    "\n"
    "Options:\n"
    "  --out DIR              folder to write the assets into (created if missing)\n"
    "  --only NAME[,NAME...]  write only these assets\n"
    "  --label-font FILE      font drawn into the pictures (Liberation Sans Bold)\n"
    "  --game-font FILE       font copied as arial.ttf (Liberation Sans)\n"
    "  --font-licence FILE    licence text written beside arial.ttf\n"
    "  --contact-sheet FILE   also write one PNG with all fifty level pictures and markers\n"
    "  --desktop-icons DIR    also write the game's icon for desktop menus, DIR/NxN/apps/quilmore.png\n"
    "  --jobs N               worker threads (default: all cores)\n"
    "  --list                 print every asset name and exit\n"
    "  --help                 print this help and exit\n";

struct Options {
    fs::path out;
    // Empty means no filter: run then wants the whole asset list.
    std::set<std::string> only;
    std::string labelFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    std::string gameFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    std::string licence = "/usr/share/doc/fonts-liberation2/copyright";
    // An empty path here, as for out and desktopIcons, means that output was not asked for.
    fs::path contactSheet;
    fs::path desktopIcons;
    // 0 stands for "use all cores"; parse never stores it for an explicit --jobs, which it raises
    // to at least 1.
    unsigned jobs = 0;
};

// For the main thread, before any worker starts.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    // std::exit destroys static objects, which a running worker could still be using, hence the
    // limit to the time before the pool starts.
    std::exit(1);
}

// Workers throw their failures: the first one is reported once every worker has stopped.
art::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    art::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// Writes beside the file and renames it into place, so a file is either whole or missing.
void writeFile(const fs::path& path, const art::Bytes& bytes) {
    // The temporary name sits in the same folder because a rename cannot cross file systems.
    const fs::path tmp = path.string() + ".tmp";
    std::error_code ignored;
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state tested next. Testing before the close would miss it.
    out.close();
    if (!out) {
        fs::remove(tmp, ignored);
        throw std::runtime_error("cannot write " + tmp.string());
    }
    std::error_code error;
    fs::rename(tmp, path, error);
    if (error) {
        // Cleanup has its own error code, so the message below still reports why the rename
        // failed.
        fs::remove(tmp, ignored);
        throw std::runtime_error("cannot rename " + tmp.string() + " to " + path.string() + ": " + error.message());
    }
}

// Every maker's files, with the copied font and its licence, by name; fails unless they are
// exactly the listed assets.
std::map<std::string, art::Producer> makers(const Options& options) {
    std::map<std::string, art::Producer> all;
    // Keeps repeated names too. The map's emplace silently drops a second maker of the same name,
    // so the map alone could not show a duplicate to the check below.
    std::vector<std::string> made;
    auto add = [&](const std::string& name, art::Producer make) {
        made.push_back(name);
        all.emplace(name, std::move(make));
    };
    // The lambda holds a reference to options, not a copy, so options must outlive the returned
    // map and the jobs copied from it.
    add("arial.ttf", [&options] { return readFile(options.gameFont); });
    add("arial.ttf.LICENSE.txt", [&options] { return readFile(options.licence); });
    for (const art::Catalogue* catalogue :
         {&art::levelPictures(), &art::uiPictures(), &art::houseAdPictures(), &art::dailyPictures(), &art::sounds(),
          &art::particles()})
        for (const auto& [name, make] : *catalogue) add(name, make);
    std::vector<std::string> named;
    for (const auto& asset : assetlist::all()) named.push_back(asset.name);
    const std::vector<std::string> problems = assetlist::catalogueMismatches(named, made);
    for (const std::string& problem : problems) std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
    if (!problems.empty()) fail("the asset list and the makers disagree");
    return all;
}

// Lays the thumbnails out ten to a row with their level numbers.
void writeContactSheet(const fs::path& path) {
    const art::Thumbnail first = art::thumbnailOf(1);
    // Ten by five gives 50 cells; a kLevelCount above that would draw past the bottom edge unless
    // rows grows too.
    const int cols = 10, rows = 5, pad = 10, caption = 22;
    const int cw = first.width + pad, ch = first.height + pad + caption;
    // A cell includes the padding on its right and below it; the extra pad supplies the left and
    // top margins.
    art::Canvas sheet(cols * cw + pad, rows * ch + pad);
    cairo_t* cr = sheet.cr();
    art::setColor(cr, art::pal::outline);
    cairo_paint(cr);
    for (int level = 1; level <= kLevelCount; ++level) {
        const art::Thumbnail t = art::thumbnailOf(level);
        // Levels count from 1 and cells from 0: level 12 gives column 11 % 10 = 1 and row 11 / 10
        // = 1, so x = pad + cw and y = pad + ch.
        const int x = pad + (level - 1) % cols * cw, y = pad + (level - 1) / cols * ch;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width, t.height);
        unsigned char* d = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        for (int r = 0; r < t.height; ++r)
            for (int c = 0; c < t.width; ++c) {
                const unsigned char* p = &t.rgba[(std::size_t(r) * t.width + c) * 4];
                // ARGB32 pixels are native-endian 32-bit words, so the RGBA bytes are packed by
                // shifts: 0x12, 0x34, 0x56 become 0xFF123456. Forcing alpha to 0xFF also avoids
                // the premultiplying cairo expects of translucent pixels. Rows are found by
                // stride, which may exceed width * 4.
                auto* q = reinterpret_cast<uint32_t*>(d + r * stride) + c;
                *q = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        // Cairo must be told that the pixels were changed behind its back before it reads the
        // surface.
        cairo_surface_mark_dirty(img);
        cairo_set_source_surface(cr, img, x, y + caption);
        cairo_paint(cr);
        // Drops this function's reference; the context keeps its own for as long as the surface is
        // its source.
        cairo_surface_destroy(img);
        art::label(cr, "Level " + std::to_string(level), x + t.width / 2.0, y + caption / 2.0 + 2,
                   15, art::pal::cream);
    }
    writeFile(path, sheet.png(true));
}

// The sizes of the icon theme's folders that menus and launchers look in.
void writeDesktopIcons(const fs::path& folder) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const fs::path apps = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(apps);
        writeFile(apps / "quilmore.png", art::desktopIcon(size));
    }
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument and advances i, so the loop does not read it again as an
        // option. It is taken as it is: "--out --list" names a folder "--list".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--list") {
            for (const auto& a : assetlist::all()) std::printf("%s\n", a.name.c_str());
            std::exit(0);
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--only") {
            std::stringstream list(value());
            // Empty pieces are skipped, so "a,,b" selects a and b, and a repeated --only adds to
            // the set.
            for (std::string name; std::getline(list, name, ',');)
                if (!name.empty()) o.only.insert(name);
        } else if (arg == "--label-font") {
            o.labelFont = value();
        } else if (arg == "--game-font") {
            o.gameFont = value();
        } else if (arg == "--font-licence") {
            o.licence = value();
        } else if (arg == "--contact-sheet") {
            o.contactSheet = value();
        } else if (arg == "--desktop-icons") {
            o.desktopIcons = value();
        } else if (arg == "--jobs") {
            // atoi gives 0 for text that is no number, so "abc", "0" and "-3" all become one
            // thread.
            o.jobs = unsigned(std::max(1, std::atoi(value().c_str())));
        } else {
            std::fputs(kUsage, stderr);
            fail("unknown argument " + arg);
        }
    }
    if (o.out.empty() && o.contactSheet.empty() && o.desktopIcons.empty()) {
        std::fputs(kUsage, stderr);
        fail("--out is required");
    }
    return o;
}

int run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    art::setFontFile(options.labelFont);

    std::set<std::string> levelPictures;
    for (int level = 1; level <= kLevelCount; ++level) levelPictures.insert(assetlist::levelPictureName(level));
    // One asset to produce. With write false the maker still runs, but its bytes are dropped.
    struct Job {
        const assetlist::Asset* asset;
        art::Producer make;
        bool write;
    };
    std::vector<Job> jobs;
    const std::map<std::string, art::Producer> make = makers(options);
    for (const auto& asset : assetlist::all()) {
        const bool wanted = !options.out.empty() && (options.only.empty() || options.only.count(asset.name));
        const bool level = levelPictures.count(asset.name) > 0;
        // The contact sheet needs all level pictures drawn, whatever --only says. With --only
        // arial.ttf and a contact sheet, the level pictures run as jobs but arial.ttf alone is
        // written to out.
        if (!wanted && !(level && !options.contactSheet.empty())) continue;
        // The job points into assetlist::all(), so that list must stay in place until the workers
        // end. at() relies on makers having matched the names.
        jobs.push_back({&asset, make.at(asset.name), wanted});
    }
    for (const auto& name : options.only) {
        const auto& all = assetlist::all();
        if (std::none_of(all.begin(), all.end(), [&](const auto& a) { return a.name == name; }))
            fail("not an asset: " + name);
    }
    // The slow ones first, so no thread is left with a long job at the end.
    std::stable_partition(jobs.begin(), jobs.end(), [&](const Job& j) {
        return levelPictures.count(j.asset->name) || j.asset->name == "Raze-Vevedor.mp3";
    });
    // Must come before the workers draw, since writeContactSheet reads the thumbnails after they
    // finish.
    if (!options.contactSheet.empty()) art::keepThumbnails(true);
    if (!options.out.empty()) fs::create_directories(options.out);

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::string firstFailure;
    auto worker = [&] {
        // next++ hands each index to a single worker, so jobs needs no lock as long as it stays
        // unchanged from here on. A job already running when another fails is still completed.
        for (std::size_t i; !failed && (i = next++) < jobs.size();) {
            const std::string& name = jobs[i].asset->name;
            try {
                const art::Bytes bytes = jobs[i].make();
                // Checked for unwritten jobs as well; an empty font or licence file also ends up
                // here.
                if (bytes.empty()) throw std::runtime_error("empty result");
                if (jobs[i].write) writeFile(options.out / name, bytes);
            } catch (const std::exception& e) {
                // exchange returns false to just one thread, so firstFailure has a single writer,
                // and it is read only after the joins.
                if (!failed.exchange(true)) firstFailure = name + ": " + e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    unsigned threads = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, unsigned(std::max<std::size_t>(1, jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the main thread works too: 8 cores and 3 jobs give 3 threads, two in the
    // pool plus this one.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    // Thrown after the joins, because destroying a joinable std::thread terminates the process.
    // Files already renamed into place remain, but no manifest is written.
    if (failed) throw std::runtime_error(firstFailure);

    if (!options.out.empty()) manifest::write(options.out);
    if (!options.contactSheet.empty()) writeContactSheet(options.contactSheet);
    if (!options.desktopIcons.empty()) writeDesktopIcons(options.desktopIcons);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count includes level pictures drawn just for the contact sheet, but not the desktop
    // icons.
    std::printf("assetgen: %zu assets in %.1f s\n", jobs.size(), seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
