#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/display.h"
#include "platform/memory.h"
#include "prismatek/surfaces/debuglog.h"
#include "prismatek/surfaces/texture.h"

namespace prismatek {

namespace {

bool PathExists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::exists(name, ec);
}

std::string BareName(std::string name) {
    if (auto at = name.rfind('\\'); at != std::string::npos) name.erase(0, at + 1);
    if (auto at = name.rfind('/'); at != std::string::npos) name.erase(0, at + 1);
    return name;
}

// What a load changes on a record before it knows the load succeeds; a failed load puts
// it back, so a record the caller passed is left as it was.
struct LoadState {
    std::string file, file_abs;
    int flags;
    TTexture::PixmapPtr pixmap;

    static LoadState Of(const TTexture& t) { return {t.file, t.file_abs, t.flags, t.pixmap}; }
    void RestoreTo(TTexture& t) const {
        t.file = file;
        t.file_abs = file_abs;
        t.flags = flags;
        t.pixmap = pixmap;
    }
};

}  // namespace

int TTexture::FileFind(std::string& file) {
    if (PathExists(file)) return 1;
    const std::string bare = BareName(file);
    if (PathExists(bare)) {
        file = bare;
        return 1;
    }
    DebugLog("ERROR: Cannot find texture: " + bare);
    return 0;
}

std::string TTexture::FileAbs(const std::string& file) {
    std::string result = file;
    if (file.find(':') == std::string::npos) {
        std::error_code ec;
        result = std::filesystem::current_path(ec).string() + "/" + file;
    }
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

TTexture::PixmapPtr TTexture::CreateBlankPixmap(std::int64_t w, std::int64_t h) {
    if (!platform::TPixmap::FitsLimits(w, h)) return nullptr;
    auto blank = platform::TPixmap::Create(static_cast<int>(w), static_cast<int>(h), platform::PixelFormat::RGBA8888);
    // Blank frames upload as transparent black instead of whatever the memory held.
    if (blank) blank->Clear(0);
    return blank;
}

TTexture::Ptr TTexture::FinishCreate(Ptr texture, PixmapPtr blank, int f, std::function<bool(TTexture&)> upload) {
    const bool fresh = !texture;
    if (fresh) texture = platform::New<TTexture>();
    texture->pixmap = std::move(blank);
    texture->flags = f;
    if (!texture->UploadWith(std::move(upload))) {
        texture->pixmap = nullptr;
        return nullptr;
    }
    if (fresh) texture->ListTexture(texture);
    return texture;
}

TTexture::Ptr TTexture::CreateTexture(int w, int h, int f, int frames, Ptr texture) {
    if (f & kCubeMap) return CreateCubeMapTexture(w, h, f, std::move(texture));
    // A side below 1 has no texels to upload; a frame count below 0 means no frames.
    w = std::max(w, 1);
    h = std::max(h, 1);
    frames = std::max(frames, 0);
    // The frames lie side by side in one buffer: a grid of one row.
    auto blank = CreateBlankPixmap(std::int64_t{w} * std::max(frames, 1), h);
    if (!blank) return nullptr;
    return FinishCreate(std::move(texture), std::move(blank), f,
                        [w, h, frames](TTexture& t) { return t.UploadFrameGrid(w, h, 0, frames, true); });
}

bool TTexture::UploadWith(std::function<bool(TTexture&)> upload) {
    upload_ = std::move(upload);
    return upload_(*this);
}

void TTexture::UploadAgainIfStale() {
    if (upload_ && pixmap && platform::DisplayIsOpen() && !NamesAreCurrent()) upload_(*this);
}

TTexture::Ptr TTexture::LoadTexture(const std::string& file, int f, Ptr texture) {
    return LoadAnimTexture(file, f, 0, 0, 0, 1, std::move(texture));
}

TTexture::Ptr TTexture::FindForLoad(const std::string& file, int f, Ptr& texture) {
    if (!texture) texture = platform::New<TTexture>();
    std::string found = file;
    if (!FileFind(found)) return nullptr;
    texture->file = found;
    texture->file_abs = FileAbs(found);
    texture->flags = f;
    texture->FilterFlags();
    Ptr other = texture->TexInList();
    return other ? other : texture;
}

TTexture::Ptr TTexture::LoadAndUpload(const std::string& file, int f, Ptr texture,
                                      const std::function<bool(TTexture&)>& upload) {
    const LoadState before = texture ? LoadState::Of(*texture) : LoadState{};
    if (Ptr found = FindForLoad(file, f, texture); found != texture) {
        // Names made under a display that has closed since are gone: a texture reused
        // under a new display is uploaded again, or it would draw untextured for good.
        if (found) found->UploadAgainIfStale();
        return found;
    }
    // A file that no decoder reads, or an image the upload cannot cut, loads nothing:
    // callers get Null rather than a listed texture without pixels.
    texture->pixmap = PreparePixmap(platform::TPixmap::Load(texture->file), texture->flags);
    if (!texture->pixmap || !texture->UploadWith(upload)) {
        before.RestoreTo(*texture);
        return nullptr;
    }
    texture->ListTexture(texture);
    return texture;
}

TTexture::Ptr TTexture::LoadAnimTexture(const std::string& file, int f, int frame_width, int frame_height,
                                        int first_frame, int frame_count, Ptr texture) {
    if (f & kCubeMap) return LoadCubeMapTexture(file, f, std::move(texture));
    return LoadAndUpload(file, f, std::move(texture), [=](TTexture& t) {
        return t.UploadFrameGrid(frame_width, frame_height, first_frame, frame_count, true);
    });
}

}  // namespace prismatek
