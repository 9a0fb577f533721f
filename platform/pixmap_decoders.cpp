/*
 * Keeps an ordered list of named decoders: Register puts each new one at the head, Decode walks
 * the list from the head and stops at the first verdict that holds a buffer or is final, and
 * Default builds the program's list once, on its first call, returning that same list ever after.
 */
#include "platform/pixmap_decoders.h"

namespace platform {

void TPixmapDecoders::Register(std::string name, PixmapDecoder decode) {
    entries_.insert(entries_.begin(), Entry{std::move(name), std::move(decode)});
}

PixmapVerdict PixmapVerdict::RefusedForAll() {
    PixmapVerdict refused;
    refused.final = true;
    return refused;
}

std::shared_ptr<TPixmap> TPixmapDecoders::Decode(PixmapBytes bytes) const {
    for (const Entry& entry : entries_) {
        PixmapVerdict verdict = entry.decode(bytes);
        // A final refusal carries no buffer, so returning here gives Null without asking the
        // decoders after it.
        if (verdict.pixels || verdict.final) return std::move(verdict.pixels);
    }
    return nullptr;
}

std::vector<std::string> TPixmapDecoders::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

TPixmapDecoders& TPixmapDecoders::Default() {
    static TPixmapDecoders decoders = [] {
        // Registered in start-up order, each at the head: the last is asked first.
        TPixmapDecoders d;
        d.Register("BMP", DecodeBmp);
        d.Register("PNG", DecodePng);
        d.Register("JPEG", DecodeJpeg);
        d.Register("FreeImage", JudgeWithFreeImage);
        d.Register("TGA", DecodeTga);
        return d;
    }();
    return decoders;
}

}  // namespace platform
