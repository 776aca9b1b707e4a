// The lines of the instance socket: what is a request, what is not, and how a
// stream of bytes becomes lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/instance/instance_request.h"

namespace {

// Checks the text protocol of the socket from single lines up to a byte stream. Parsing is tried
// on good and bad lines, then formatting is paired with parsing so that requests and replies must
// survive the round trip. The formatters end a line with a newline while the parsers take it
// without one, so the tests strip it in between; TakeInstanceBytes does that splitting for a
// stream and keeps the unfinished rest in pending.
struct LineCase {
  const char* why;
  std::string line;
  bool accepted;
};

TEST(InstanceRequest, OnlyWellFormedRequestsAreAccepted) {
  // Several cases sit right at a limit: 4294967296 is 2^32, one more than 32 bits hold, while the
  // eleven-digit parameter is only 1 in value and so must be refused for its length.
  const std::vector<LineCase> cases = {
      {"a second start looks for the main window", "FIND Tamrivel (Oskendal)\tTamrivel (Oskendal)", true},
      {"the Index command", "MESSAGE 273 119", true},
      {"the private close message", "MESSAGE 1023 0", true},
      {"bringing the window forward", "FORWARD", true},
      {"a FIND without the tab between class and title", "FIND Tamrivel", false},
      {"a title holding a control character", std::string("FIND a\tb\x01", 9), false},
      {"a title holding a second tab", "FIND a\tb\tc", false},
      {"a message the socket does not pass on (WM_DESTROY)", "MESSAGE 2 0", false},
      {"a negative parameter", "MESSAGE 273 -1", false},
      {"a parameter past 32 bits", "MESSAGE 273 4294967296", false},
      {"a parameter of eleven digits", "MESSAGE 273 00000000001", false},
      {"a number with a sign", "MESSAGE +273 0", false},
      {"a missing parameter", "MESSAGE 273", false},
      {"two spaces between the numbers", "MESSAGE 273  0", false},
      {"a carriage return left on the line", "FORWARD\r", false},
      {"lower-case keyword", "forward", false},
      {"an empty line", "", false},
      {"a line longer than any request", "FIND " + std::string(1100, 'a') + "\tb", false},
  };
  for (const LineCase& c : cases) {
    InstanceRequest request;
    EXPECT_EQ(ParseInstanceRequest(c.line, &request), c.accepted) << c.why;
  }
}

TEST(InstanceRequest, ARequestIsWrittenAsTheLineThatParsesBackToIt) {
  InstanceRequest find;
  find.kind = InstanceRequestKind::Find;
  find.windowClass = "Tamrivel (Oskendal)";
  // These two bytes are one Hebrew letter in UTF-8. Both are above 0x7F, so the control character
  // check must not mistake them for negative values where char is signed.
  find.title = "\xd7\x90 title";
  InstanceRequest message;
  message.kind = InstanceRequestKind::Message;
  message.message = InstanceCloseMessage;
  // The largest value that fits 32 bits, the accepted neighbour of the 4294967296 refused above.
  message.wParam = 4294967295u;
  // The default-made request is sent too, so the fields a kind does not use must come back at
  // their defaults.
  for (const InstanceRequest& sent : {find, message, InstanceRequest{}}) {
    std::string line = FormatInstanceRequest(sent);
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    InstanceRequest got;
    ASSERT_TRUE(ParseInstanceRequest(line, &got)) << line;
    EXPECT_EQ(got.kind, sent.kind);
    EXPECT_EQ(got.windowClass, sent.windowClass);
    EXPECT_EQ(got.title, sent.title);
    EXPECT_EQ(got.message, sent.message);
    EXPECT_EQ(got.wParam, sent.wParam);
  }
}

TEST(InstanceRequest, RepliesAreTheFourKnownLines) {
  for (InstanceReply reply : {InstanceReply::FoundInFront, InstanceReply::FoundBehind,
                              InstanceReply::NotFound, InstanceReply::Ok}) {
    std::string line = FormatInstanceReply(reply);
    line.pop_back();
    InstanceReply back;
    ASSERT_TRUE(ParseInstanceReply(line, &back));
    EXPECT_EQ(back, reply);
  }
  InstanceReply back;
  // Near misses: a reply has to match as a whole line, so an unknown number or a trailing space is
  // refused.
  EXPECT_FALSE(ParseInstanceReply("FOUND 2", &back));
  EXPECT_FALSE(ParseInstanceReply("OK ", &back));
}

TEST(InstanceLineBuffer, LinesSplitAcrossReadsComeWholeAndAnOverlongLineDropsThePeer) {
  InstanceLineBuffer buffer;
  std::vector<std::string> lines;
  auto collect = [&](std::string_view line) { lines.emplace_back(line); };
  ASSERT_TRUE(TakeInstanceBytes(&buffer, "FORW", 4, collect));
  EXPECT_TRUE(lines.empty());
  // These 21 bytes finish the "FORW" kept from the call before, bring one whole line and leave
  // "FI" waiting for its newline.
  ASSERT_TRUE(TakeInstanceBytes(&buffer, "ARD\nMESSAGE 1023 0\nFI", 21, collect));
  EXPECT_EQ(lines, (std::vector<std::string>{"FORWARD", "MESSAGE 1023 0"}));
  EXPECT_EQ(buffer.pending, "FI");

  // A peer that never ends its line cannot make the buffer grow past one request.
  InstanceLineBuffer flood;
  // Exactly the longest length without a newline is still accepted; the one byte after it makes
  // the call return false.
  std::string endless(InstanceLongestLine, 'x');
  EXPECT_TRUE(TakeInstanceBytes(&flood, endless.data(), endless.size(), collect));
  EXPECT_FALSE(TakeInstanceBytes(&flood, "x", 1, collect));
  EXPECT_LE(flood.pending.size(), InstanceLongestLine);
}

}  // namespace
