#pragma once
// Functions the show's parts share: the usable-picture rule, the folder scans built on
// it and the launcher's picture count; the links between pictures; shape numbers and the
// list helpers of the sets.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvelle/list_shuffle.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/list.h"

namespace korvelle {

// ---- Picture files ------------------------------------------------------------------
// A usable picture's size in bytes lies strictly between these two.
inline constexpr std::int64_t kPictureMinBytes = 2048;
inline constexpr std::int64_t kPictureMaxBytes = 10485760;
// The deepest folder level a scan lists: the top folder is level 0.
inline constexpr std::int32_t kPictureScanDepth = 4;
// Each new scan deadline lies this far after its start.
inline constexpr std::int32_t kPictureScanMilliSecs = 5000;

// A file with a picture's extension (jpg, jpeg, png, gif, bmp in any case) of a usable
// size. Nothing is decoded: the name and the size decide.
bool IsUsablePicture(const std::string& path);
// A file with a picture's extension that is too large to be usable.
bool IsOversizedPicture(const std::string& path);

// The deadline a scan runs to: `deadline` itself, or, for 0, one that starts now.
std::int32_t ScanDeadline(platform::TClock& clock, std::int32_t deadline);

using PictureFound = std::function<void(const std::string& path)>;
using FolderFound = std::function<void(const std::string& path, std::int32_t depth)>;

// One scan of a folder tree. It remembers every file and folder it met, so a link that
// leads to a place met before (a folder linked into itself or beside itself, a second
// name of a picture) adds nothing twice and never loops.
struct PictureScan {
    PictureScan(platform::TClock& scanClock, bool enterFolders) : clock(scanClock), recurse(enterFolders) {}

    platform::TClock& clock;
    bool recurse;
    std::set<platform::FileIdentity> seen;
    // Given, it hears of each picture file too large to be usable that the scan passes over:
    // a show that loads the pictures names them, a count stays quiet.
    PictureFound oversized;
};

// Goes through the folder's entries in listing order, reading the clock before each and
// stopping once it reaches the deadline: each usable picture goes to `picture`, each
// picture too large to be usable to the scan's `oversized` when it has one, each
// sub-folder to enter (the scan recurses and the folder's depth is below the deepest) to
// `enter` with its depth. Paths are folder + "/" + name. false when the deadline ended
// the walk.
bool ScanPictureFolder(PictureScan& scan, const std::string& folder, std::int32_t depth, std::int32_t deadline,
                       const PictureFound& picture, const FolderFound& enter);

// The usable pictures of the folder tree, for the launcher. Each sub-folder is counted
// against a deadline of its own (a new one of 5 s); when the top folder's deadline ends
// its walk, the count so far comes back negated: at least that many pictures are there.
std::int32_t CountPicturesInFolder(platform::TClock& clock, const std::string& folder, std::int32_t recurse,
                                   std::int32_t depth, std::int32_t deadline);
inline constexpr std::int32_t kTopFolderOnly = 0;
inline constexpr std::int32_t kWithSubFolders = 1;
inline constexpr std::int32_t kTopFolderDepth = 0;
inline constexpr std::int32_t kNewDeadline = 0;  // a deadline of its own from now

// ---- Picture links ----------------------------------------------------------------
// A picture folder's "links.kvr" pairs a parent picture with a child picture, by file
// name. The file holds pairs of lines (parent, then child) and nothing else; it is read
// as UTF-8 when its bytes are valid UTF-8 and as Latin-1 otherwise, and written as UTF-8
// with CR LF line ends.

class TPictureLink {
public:
    std::string parent;
    std::string child;
    static std::shared_ptr<TPictureLink> NewLink(const std::string& parent, const std::string& child);
};

class TPictureLinkList : public platform::TList<TPictureLink> {
public:
    // Appends the pairs of the file; a file that cannot be read adds nothing.
    int LoadLinksFile(const std::string& path);
    // Appends the pairs of a links file's bytes. An odd last line pairs with "".
    int LoadLinksBytes(const std::vector<std::uint8_t>& bytes);
    // Writes the list as a links file; nothing when the file cannot be made.
    int SaveLinksFile(const std::string& path);
    // The child of the first link of that parent, or "".
    std::string GetChildName(const std::string& parent);
    // Sets the child of the parent's first link; an empty child removes that link; a
    // parent without a link gets a new one when the child is not empty.
    int SetChildName(const std::string& parent, const std::string& child);

private:
    TLink FindParent(const std::string& parent);
};

// A text file's bytes as UTF-8 text, as every text file the show reads is taken: a
// leading UTF-8 byte-order mark dropped, the rest kept when it is valid UTF-8, else each
// byte taken as a Latin-1 character.
std::vector<std::uint8_t> FileBytesAsUtf8(const std::vector<std::uint8_t>& bytes);

// ---- Boxed integers and list helpers --------------------------------------------------
// A shape number in a set's shape queue.
class intobject {
public:
    std::int32_t value = 0;
    static std::shared_ptr<intobject> NewValue(std::int32_t value) {
        auto boxed = std::make_shared<intobject>();
        boxed->value = value;
        return boxed;
    }
};

// The link of the first member that is `item` (the same object), or end().
template <class T>
typename platform::TList<T>::TLink FindInList(platform::TList<T>& list, const std::shared_ptr<T>& item) {
    for (auto link = list.begin(); link != list.end(); ++link)
        if (*link == item) return link;
    return list.end();
}

template <class T>
bool ListContains(platform::TList<T>& list, const std::shared_ptr<T>& item) {
    return FindInList(list, item) != list.end();
}

// Removes the first member that is `item`; false when there is none.
template <class T>
bool RemoveFromList(platform::TList<T>& list, const std::shared_ptr<T>& item) {
    const auto link = FindInList(list, item);
    if (link == list.end()) return false;
    list.Remove(link);
    return true;
}

// Appends each member of source, in order, to target. A list appended to itself is
// doubled once.
template <class T>
int AddListToList(const platform::TList<T>* source, platform::TList<T>* target) {
    if (!source || !target) return 0;
    const std::vector<std::shared_ptr<T>> members(source->begin(), source->end());
    for (const auto& member : members)
        if (member) target->AddLast(member);
    return 0;
}

// For each member of source, in order, removes the first member of target that is it.
// Which members go depends only on how often each stands in source, so one pass over
// target takes them all out: a set parking most of 40,000 pictures does not walk its list
// once for every parked one.
template <class T>
int RemoveListFromList(const platform::TList<T>* source, platform::TList<T>* target) {
    if (!source || !target) return 0;
    std::unordered_map<const T*, std::size_t> toRemove;
    for (const auto& member : *source)
        if (member) ++toRemove[member.get()];
    for (auto link = target->begin(); link != target->end() && !toRemove.empty();) {
        const auto wanted = *link ? toRemove.find(link->get()) : toRemove.end();
        if (wanted == toRemove.end()) {
            ++link;
            continue;
        }
        if (--wanted->second == 0) toRemove.erase(wanted);
        target->Remove(link++);
    }
    return 0;
}

// Shuffles the list in place: each member in turn is taken out and put back right after
// the first member equal to the one a uniform draw from 1 to the count picks. That is
// not a uniform shuffle and never brings a member to the front; the show's order of
// pictures has always been this one. `rand(lo, hi)` gives a whole number from lo to hi.
// The order is worked out on positions (list_shuffle.h), then the list is refilled.
template <class T, class Rand>
int RandomizeList(platform::TList<T>* list, Rand&& rand) {
    if (!list || list->Count() < 2) return 0;
    const std::vector<std::shared_ptr<T>> members(list->begin(), list->end());
    std::vector<const void*> identities;
    identities.reserve(members.size());
    for (const auto& member : members) identities.push_back(member.get());
    const auto order = ShuffledOrder(identities, [&rand](int lo, int hi) { return static_cast<int>(rand(lo, hi)); });
    list->Clear();
    for (const std::size_t at : order) list->AddLast(members[at]);
    return 0;
}

}  // namespace korvelle
