#pragma once
// Functions the show's parts share.

#include <cstdint>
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

}  // namespace korvelle
