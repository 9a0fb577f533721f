#pragma once
// Functions the show's parts share.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/list.h"

namespace korvelle {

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

// A file's bytes as UTF-8 text: kept when they are valid UTF-8, else each byte taken as
// a Latin-1 character.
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
template <class T>
int RemoveListFromList(const platform::TList<T>* source, platform::TList<T>* target) {
    if (!source || !target) return 0;
    const std::vector<std::shared_ptr<T>> members(source->begin(), source->end());
    for (const auto& member : members)
        if (member) RemoveFromList(*target, member);
    return 0;
}

// Shuffles the list in place: each member in turn is taken out and put back right after
// the first member equal to the one a uniform draw from 1 to the count picks. That is
// not a uniform shuffle and never brings a member to the front; the show's order of
// pictures has always been this one. `rand(lo, hi)` gives a whole number from lo to hi.
template <class T, class Rand>
int RandomizeList(platform::TList<T>* list, Rand&& rand) {
    if (!list || list->Count() < 2) return 0;
    const std::vector<std::shared_ptr<T>> order(list->begin(), list->end());
    for (const auto& member : order) {
        if (!member) continue;
        RemoveFromList(*list, member);
        const int count = static_cast<int>(list->Count());
        auto picked = list->begin();
        std::advance(picked, std::clamp(rand(1, count), 1, count) - 1);
        list->InsertAfter(FindInList(*list, *picked), member);
    }
    return 0;
}

}  // namespace korvelle
