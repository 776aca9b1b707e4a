// The About box, its link and the update check: the URLs the desktop's browser
// is handed, and the ones it is never handed.

#include "shell/about_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system/front_end.h"
#include "platform/window_system/headless.h"
#include "settings/registry_settings.h"
#include "shell/maker_site.h"
#include "shell/reader_state.h"
#include "shell/shell_ids.h"
#include "tests/shell/reader_fixture.h"

namespace {

// Calls the URL builder, the query encoder and OpenUrl directly, then drives the update command
// and the About box inside whole runs of the reader. Where the outcome is a page being opened, the
// evidence is the platform's record of shell requests, filtered to URL openings, so a refused
// address shows as an empty or unchanged list. Settings a run depends on are stored before
// RunReader starts it. A command and the check of its effect sit in separate steps, because a step
// is taken only once the reader, or the dialog it opened, waits for input.
std::vector<std::u16string> OpenedUrls() {
  std::vector<std::u16string> urls;
  for (const ShellRequest& r : PlatTestShellRequests()) {
    if (r.kind == ShellRequest::OpenUrl) urls.push_back(r.text);
  }
  return urls;
}

void StoreSharedText(const char16_t* name, const char16_t* text) {
  PlatRegKey key;
  // A failed assertion returns from this helper only; the calling test carries on without the
  // stored value.
  ASSERT_EQ(PlatRegCreateKey(SharedKey, &key), PlatRegOk);
  uint32_t bytes = uint32_t((std::u16string(text).size() + 1) * sizeof(char16_t));
  PlatRegSetValue(key, name, PlatRegText, text, bytes);
  PlatRegCloseKey(key);
}

TEST(UpdateUrl, TheQueryNamesTheProductAndItsVersion) {
  char16_t url[UpdateUrlCapacity];
  ASSERT_TRUE(BuildUpdateUrl(DefaultUpdateUrlPrefix, url, UpdateUrlCapacity));
  std::u16string built = url;
  const std::u16string tail = u"/cgi-bin/upgrade?p=arm/Brindlewood/Tamrivel+%28Oskendal%29&v=1.84a";
  // Without this check a URL shorter than the tail would make the unsigned subtraction below wrap
  // round. Only the end is compared, so the default prefix can change its host without breaking
  // the test.
  ASSERT_GE(built.size(), tail.size());
  EXPECT_EQ(built.substr(built.size() - tail.size()), tail);
}

TEST(UpdateUrl, TheEncoderKeepsLettersDigitsDotsAndSlashesOnly) {
  struct Case {
    const char* why;
    const char16_t* text;
    const char16_t* encoded;
  } cases[] = {
      {"a space becomes a plus", u"a b", u"a+b"},
      {"a bracket its code", u"(", u"%28"},
      {"a letter above ASCII two digits", u"\u00E9", u"%E9"},
      {"a Hebrew letter three digits", u"\u05D0", u"%5D0"},
      {"what a URL keeps is kept", u"Az09./", u"Az09./"},
      {"a colon, an ampersand and a percent are coded", u":&%", u"%3A%26%25"},
  };
  for (const Case& c : cases) {
    char16_t out[32] = {};
    // The encoder appends at this length, so it goes back to 0 for each case, together with an
    // emptied buffer.
    size_t length = 0;
    ASSERT_TRUE(AppendQueryEncoded(out, &length, 32, c.text)) << c.why;
    EXPECT_EQ(std::u16string(out), c.encoded) << c.why;
  }
}

TEST(UpdateUrl, APrefixTooLongForTheBufferBuildsNothing) {
  char16_t url[UpdateUrlCapacity];
  // The URL with its terminator takes exactly the buffer: still built.
  const size_t rest = 35 + 8;  // the encoded path and the version
  std::u16string fits = u"https://" + std::u16string(UpdateUrlCapacity - 1 - rest - 8, u'a');
  EXPECT_TRUE(BuildUpdateUrl(fits.c_str(), url, UpdateUrlCapacity));
  EXPECT_EQ(std::u16string(url).size(), UpdateUrlCapacity - 1);
  std::u16string longer = fits + u"a";
  EXPECT_FALSE(BuildUpdateUrl(longer.c_str(), url, UpdateUrlCapacity));
  // The successful call above left a URL in this buffer, so an empty string here shows that a
  // refusal also clears what was there.
  EXPECT_EQ(url[0], 0);
}

TEST(OpenUrl, OnlyHttpsAddressesWithoutSpacesOrControlsAreHandedOn) {
  struct Case {
    const char16_t* url;
    bool opened;
  } cases[] = {
      {u"https://brindlewood.example/", true},
      {u"https://", false},
      {u"http://brindlewood.example/", false},
      {u"file:///etc/passwd", false},
      {u"/usr/bin/xterm", false},
      {u"https://a.example/ --new-window", false},
      {u"https://a.example/\nfile:///", false},
      {u"HTTPS://a.example/", false},
  };
  for (const Case& c : cases) {
    // Drops the requests recorded by the case before; otherwise the first address, which is
    // opened, would be counted again in the refused ones.
    PlatTestResetWindows();
    OpenUrl(nullptr, c.url);
    EXPECT_EQ(OpenedUrls().size(), c.opened ? 1u : 0u) << std::string(c.url, c.url + std::u16string(c.url).size());
  }
}

// No browser takes the address (xdg-open finds none): one message box over
// the window that asked, naming the address, for the update check and for the
// About box's link alike.
TEST(OpenUrl, NoBrowserSaysSoInOneBoxThatGivesTheAddress) {
  PlatFrontEnd noBrowser{};
  noBrowser.openUrl = [](const char16_t*) { return false; };
  const PlatFrontEnd* before = PlatCurrentFrontEnd();
  PlatSetFrontEnd(&noBrowser);
  const auto owner = reinterpret_cast<PlatWindow>(0x1234);
  struct Case {
    const char* caller;
    void (*open)(PlatWindow);
    std::u16string url;
  } const cases[] = {
      {"the update check", CheckForUpdates,
       u"https://brindlewood.example/cgi-bin/upgrade?p=arm/Brindlewood/Tamrivel+%28Oskendal%29&v=1.84a"},
      {"the About box's link", OpenMakerSite, DefaultMakerSiteUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    PlatTestReset();
    PlatSetFrontEnd(&noBrowser);
    c.open(owner);
    ASSERT_EQ(OpenedUrls().size(), 1u);
    ASSERT_EQ(PlatTestMessageBoxes().size(), 1u);
    const RecordedMessageBox& box = PlatTestMessageBoxes()[0];
    EXPECT_EQ(box.text, NoBrowserMessage + c.url);
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.buttons, unsigned(PlatMbOk));
    EXPECT_EQ(box.icon, unsigned(PlatMbIconExclamation));
  }
  PlatSetFrontEnd(before);
}

TEST(UpdateCheck, TheCommandOpensTheQueryFromTheStoredPrefix) {
  StoreSharedText(u"UpdateUrlPrefix", u"https://updates.example/cgi-bin/upgrade?p=arm/");
  StoreSharedText(u"MakerSiteUrl", u"file:///home");
  WriteSettingString(u"FontName", u"David CLM");
  RunReader({[] { PlatTestCommand(CmdCheckForUpdates); },
             [] {
               ASSERT_EQ(OpenedUrls().size(), 1u);
               EXPECT_EQ(OpenedUrls()[0],
                         u"https://updates.example/cgi-bin/upgrade?p=arm/Brindlewood/Tamrivel+%28Oskendal%29&v=1.84a");
             },
             [] { PlatTestCommand(CmdAbout); },
             [] { PlatTestClick(LinkButtonId); },  // a refused site: nothing opens
             [] { PlatTestClick(PlatIdOk); },
             [] { EXPECT_EQ(OpenedUrls().size(), 1u); }});
}

TEST(AboutBox, TheLinkFontIsMadeOnEveryOpeningAndDeletedOnEveryClose) {
  WriteSettingString(u"FontName", u"David CLM");
  std::vector<PlatFont> seen;
  RunReader({
      [] { PlatTestCommand(CmdAbout); },
      [&] {
        PlatWindow box = PlatTestForeground();
        EXPECT_EQ(PlatTestWindowText(box), u"Tamrivel (Oskendal)");
        ASSERT_NE(LinkFont, nullptr);
        seen.push_back(LinkFont);
        // The link is sized to its text, the edges around it.
        PlatRect link = PlatTestWindowRect(PlatGetDialogItem(box, LinkButtonId));
        EXPECT_GT(link.right - link.left, 4);
        EXPECT_EQ(PlatSendDialogItemMessage(box, LinkButtonId, PlatWmGetFont, 0, 0),
                  reinterpret_cast<PlatResult>(LinkFont));
        PlatTestKey(PlatVkReturn);
      },
      [] {
        EXPECT_EQ(LinkFont, nullptr);
        EXPECT_EQ(PlatTestForeground(), Reader.windows.main);
        PlatTestKey(PlatVkF1);  // the help message opens it too
      },
      [&] {
        EXPECT_NE(PlatTestForeground(), Reader.windows.main);
        EXPECT_NE(LinkFont, nullptr);
        PlatTestKey(PlatVkEscape);
      },
      [] { EXPECT_EQ(LinkFont, nullptr); },
      [] { PlatTestCommand(CmdAbout); },
      [] { PlatTestClick(LinkButtonId); },
      [] {
        ASSERT_EQ(OpenedUrls().size(), 1u);
        EXPECT_EQ(OpenedUrls()[0], DefaultMakerSiteUrl);
        PlatTestClick(PlatIdCancel);
      },
  });
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
