#pragma once

#include <string_view>

namespace test::fuzz {

/// The bytes of an answer to one request, scrambled as the server sends it. The first byte picks which
/// request: the login, or one of the records that fill the login data.
void Answer(std::string_view input);
/// A pushed event as the event link delivers it, sender first: "from\nbody".
void PushedEvent(std::string_view input);
/// A chat line as the chat link delivers it, sender first: "from\nbody".
void ChatBody(std::string_view input);
/// Raw XML from the chat server, through the XMPP library and the carrier to both links.
void Stanza(std::string_view input);
/// The files of one player's preferences and of the device's, and the server's backup of them.
void PreferenceFiles(std::string_view input);
/// A balance table; the first byte picks the table and whether the text comes scrambled from the cache.
void DesignTable(std::string_view input);
/// A downloaded bundle, with its manifest and index inside; or, when it starts with '[', the content
/// service's listing of the bundles.
void Bundle(std::string_view input);
/// A screen's SVG layout, built into elements on a canvas.
void Layout(std::string_view input);

/// Gives an input a simulated clock and a seeded generator, and drops afterwards all that it left:
/// globals, tasks, deferred objects and files.
class FreshRun {
public:
    FreshRun();
    ~FreshRun();
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

}  // namespace test::fuzz
