// The system clipboard through Qt. What another program holds is read back on
// X on a connection of our own with one deadline for the whole read; elsewhere,
// and when the reader holds the clipboard itself, through Qt. RTF is taken only
// when it is an RTF document.

#include "platform/qt/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/rtf_document.h"
#include "platform/qt/x_clipboard_reader.h"
#include "platform/window_system/window_system.h"

namespace {

// The names desktop programs read and write RTF under, the first preferred.
const char* const kRtfMimeTypes[] = {"text/rtf", "application/rtf", "Rich Text Format"};
const char kUtf8TextType[] = "text/plain;charset=utf-8";
// How long the clipboard's owner may take, in all, to give what it holds.
constexpr int OwnerAnswerMs = 1000;

unsigned RtfFormat() { return PlatRegisterClipboardFormat(u"Rich Text Format"); }

// Bytes up to the first 0, within the block.
size_t BytesBeforeZero(const std::vector<uint8_t>& block) {
  const void* zero = std::memchr(block.data(), 0, block.size());
  return zero ? size_t(static_cast<const uint8_t*>(zero) - block.data()) : block.size();
}

void KeepText(const std::u16string& text) {
  std::vector<uint8_t> bytes((text.size() + 1) * sizeof(char16_t), 0);
  std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
  ClipboardData()[PlatCfUnicodeText] = std::move(bytes);
}

// Another program's RTF, when it is an RTF document: anything else offered as
// RTF would spoil the document an Append builds on it.
void KeepRtf(const char* bytes, size_t size) {
  if (!IsRtfDocument(std::string_view(bytes, size))) return;
  std::vector<uint8_t> block(bytes, bytes + size);
  block.push_back(0);
  ClipboardData()[RtfFormat()] = std::move(block);
}

void ReadThroughQt(const QClipboard* clipboard) {
  const QMimeData* mime = clipboard->mimeData();
  if (!mime) return;
  if (mime->hasText()) KeepText(mime->text().toStdU16String());
  for (const char* type : kRtfMimeTypes) {
    if (!mime->hasFormat(QString::fromLatin1(type))) continue;
    const QByteArray rtf = mime->data(QString::fromLatin1(type));
    KeepRtf(rtf.constData(), size_t(rtf.size()));
    break;
  }
}

}  // namespace

PlatClipboardOwner ReadSystemClipboard() {
  ClipboardData().clear();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  // Only X lets another program keep us waiting; the reader's own copy, and
  // other window systems, are asked through Qt.
  if (clipboard->ownsClipboard() || QGuiApplication::platformName() != QStringLiteral("xcb")) {
    ReadThroughQt(clipboard);
    return PlatClipboardOwner::Answered;
  }
  XClipboardRead read = ReadXClipboard(OwnerAnswerMs, XClipboardWant::Contents);
  if (read.state == XClipboardState::Silent) {
    std::fprintf(stderr, "tamrivel: the program that holds the clipboard did not answer within a second; "
                         "the clipboard is taken as empty.\n");
    return PlatClipboardOwner::Silent;
  }
  if (read.state != XClipboardState::Read) return PlatClipboardOwner::Answered;
  if (read.hasText) KeepText(QString::fromUtf8(read.text.data(), qsizetype(read.text.size())).toStdU16String());
  if (read.hasRtf) KeepRtf(read.rtf.data(), read.rtf.size());
  return PlatClipboardOwner::Answered;
}

void WriteSystemClipboard() {
  auto* mime = new QMimeData;
  const auto& data = ClipboardData();
  if (auto it = data.find(PlatCfUnicodeText); it != data.end()) {
    const auto* units = reinterpret_cast<const char16_t*>(it->second.data());
    const size_t count = it->second.size() / sizeof(char16_t);
    size_t length = 0;
    while (length < count && units[length] != 0) ++length;
    const QString text = QString::fromUtf16(units, qsizetype(length));
    mime->setText(text);
    mime->setData(QString::fromLatin1(kUtf8TextType), text.toUtf8());
  }
  if (auto it = data.find(RtfFormat()); it != data.end()) {
    const QByteArray rtf(reinterpret_cast<const char*>(it->second.data()),
                         qsizetype(BytesBeforeZero(it->second)));
    for (const char* type : kRtfMimeTypes) mime->setData(QString::fromLatin1(type), rtf);
  }
  QGuiApplication::clipboard()->setMimeData(mime);
}

void OfferSystemPrimarySelection(const char16_t* text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || !clipboard->supportsSelection()) return;
  const QString offered = QString::fromUtf16(text);
  if (offered.isEmpty()) {
    if (clipboard->ownsSelection()) clipboard->clear(QClipboard::Selection);
    return;
  }
  clipboard->setText(offered, QClipboard::Selection);
}
