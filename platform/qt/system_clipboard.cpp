// The system clipboard through Qt. Text and RTF are read back from whoever put
// them there, after making sure on X that the owner answers at all.

#include "platform/qt/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window_system/window_system.h"
#include "platform/qt/clipboard_owner_probe.h"

namespace {

// The names desktop programs read and write RTF under, the first preferred.
const char* const kRtfMimeTypes[] = {"text/rtf", "application/rtf", "Rich Text Format"};
const char kUtf8TextType[] = "text/plain;charset=utf-8";
// How long the clipboard's owner may take to say what it holds.
constexpr int OwnerAnswerMs = 1000;

unsigned RtfFormat() { return PlatRegisterClipboardFormat(u"Rich Text Format"); }

// Whether asking Qt for the clipboard's contents will be answered. Only X lets
// another program keep us waiting; elsewhere Qt is asked directly.
bool OwnerAnswers(const QClipboard* clipboard) {
  if (clipboard->ownsClipboard() || QGuiApplication::platformName() != QStringLiteral("xcb")) {
    return true;
  }
  return ProbeClipboardOwner(OwnerAnswerMs) != ClipboardOwner::Silent;
}

// Bytes up to the first 0, within the block.
size_t BytesBeforeZero(const std::vector<uint8_t>& block) {
  const void* zero = std::memchr(block.data(), 0, block.size());
  return zero ? size_t(static_cast<const uint8_t*>(zero) - block.data()) : block.size();
}

}  // namespace

void ReadSystemClipboard() {
  auto& data = ClipboardData();
  data.clear();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!OwnerAnswers(clipboard)) return;
  const QMimeData* mime = clipboard->mimeData();
  if (!mime) return;
  if (mime->hasText()) {
    const std::u16string text = mime->text().toStdU16String();
    std::vector<uint8_t> bytes((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    data[PlatCfUnicodeText] = std::move(bytes);
  }
  for (const char* type : kRtfMimeTypes) {
    if (!mime->hasFormat(QString::fromLatin1(type))) continue;
    const QByteArray rtf = mime->data(QString::fromLatin1(type));
    std::vector<uint8_t> bytes(rtf.begin(), rtf.end());
    bytes.push_back(0);
    data[RtfFormat()] = std::move(bytes);
    break;
  }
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
