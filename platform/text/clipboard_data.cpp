#include "platform/text/clipboard_data.h"

#include <QGuiApplication>

#include "platform/text/code_page_text.h"
#include "platform/text/foreign_selection.h"
#include "platform/text/long_work.h"

namespace kestal {
namespace {

#if defined(Q_OS_WIN)
constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::string_view kUtf8LineBreak = "\r\n";
#else
constexpr std::u16string_view kLineBreak = u"\n";
constexpr std::string_view kUtf8LineBreak = "\n";
#endif

// How long another program may leave a paste unanswered before it is given up.
constexpr std::chrono::milliseconds kOwnerQuiet{5000};

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

}  // namespace

ClipboardData::ClipboardData(std::shared_ptr<const TextSnapshot> bytes)
    : bytes_(std::move(bytes)) {}

QStringList ClipboardData::formats() const {
  return {kPlainText, kUtf8Text};
}

bool ClipboardData::hasFormat(const QString& type) const {
  return type == kPlainText || type == kUtf8Text;
}

QVariant ClipboardData::retrieveData(const QString& type, QMetaType wanted) const {
  if (!hasFormat(type)) return {};
  const std::shared_ptr<const TextSnapshot> bytes = Bytes();
  const bool utf8 = wanted.id() == QMetaType::QByteArray;
  if (!bytes) return utf8 ? QVariant(QByteArray()) : QVariant(QString());
  // Another program's paste of a large copy is converted while the windows go on being served.
  // Meanwhile the selection may pass to another owner, which deletes this object: nothing of it is
  // used once the work has started.
  QVariant text;
  RunLongWork(bytes->ByteCount() + bytes->PieceCount(), [&text, &bytes, utf8] {
    text = utf8 ? QVariant(SnapshotToUtf8(*bytes, kUtf8LineBreak))
                : QVariant(SnapshotToText(*bytes, kLineBreak));
  });
  return text;
}

std::shared_ptr<const TextSnapshot> SnapshotRange(const TextStore& store, TextPos pos,
                                                  TextPos length,
                                                  const TextStore::WorkRunner& run) {
  pos = std::clamp<TextPos>(pos, 0, store.Length());
  length = std::clamp<TextPos>(length, 0, store.Length() - pos);
  std::shared_ptr<const TextSnapshot> snapshot;
  run(static_cast<std::uint64_t>(length),
      [&] { snapshot = std::make_shared<const TextSnapshot>(store.Snapshot(pos, length)); });
  return snapshot;
}

std::shared_ptr<const TextSnapshot> PastedBytes(QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (const auto* ours = qobject_cast<const ClipboardData*>(clipboard->mimeData(mode))) {
    return ours->Bytes();
  }
  std::shared_ptr<const TextSnapshot> split;
  const bool ownedHere =
      mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
  if (CanReadForeignSelection() && !ownedHere) {
    // Another program's text, of any size, comes in on a worker thread, and its characters are
    // freed there too.
    bool read = false;
    RunLongWork([&] {
      const std::optional<QString> text = ReadForeignSelection(mode, kOwnerQuiet);
      read = text.has_value();
      if (read && !text->isEmpty())
        split = std::make_shared<const TextSnapshot>(TextToSplit(*text));
    });
    if (read) return split;
  }
  const QString text = clipboard->text(mode);
  if (text.isEmpty()) return nullptr;
  RunLongWork(static_cast<std::uint64_t>(text.size()),
              [&] { split = std::make_shared<const TextSnapshot>(TextToSplit(text)); });
  return split;
}

bool CanPaste(QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (const auto* ours = qobject_cast<const ClipboardData*>(clipboard->mimeData(mode))) {
    return ours->HoldsText();
  }
  // Asks only which formats another program offers: its text may be large.
  const QMimeData* offered = clipboard->mimeData(mode);
  return offered != nullptr && offered->hasText();
}

}  // namespace kestal
