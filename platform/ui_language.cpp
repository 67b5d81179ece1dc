#include "platform/ui_language.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/line_search.h"

namespace kestal {
namespace {

constexpr std::array<std::string_view, 3> kLanguages = {"sv", "es", "ru"};

constexpr const char* kMessages[] = {
#include "resources/forms/messages.inc"
};

std::string g_language;
std::vector<std::unique_ptr<QTranslator>> g_translators;

// The language part of a locale name ("sv" of "sv_SE.UTF-8@euro"), in lower case.
std::string LanguageOf(std::string_view locale) {
  return LowerAscii(locale.substr(0, locale.find_first_of("_.@")));
}

std::string Known(const std::string& language) {
  for (std::string_view known : kLanguages)
    if (language == known) return language;
  return {};
}

// The translated folder of an installed editor, beside its program; the built-in copies otherwise.
QString TranslationsFolder() {
  QString installed = QCoreApplication::applicationDirPath() +
                      QStringLiteral("/../share/kestal-notepad/translations");
  if (QDir(installed).exists()) return installed;
  return QStringLiteral(":/i18n");
}

void Load(const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(name, folder)) return;
  QCoreApplication::installTranslator(translator.get());
  g_translators.push_back(std::move(translator));
}

// The place of a name in a table's text: "%1" to "%9".
bool IsMark(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && text[at] == '%' && text[at + 1] >= '1' && text[at + 1] <= '9';
}

// A line read as one text of the table: the names its marks stand for, by mark digit, and how
// many of its characters the text's own words matched.
struct LineMatch {
  std::array<std::string_view, 10> names{};
  std::size_t literal = 0;
};

// Whether line is text with a name in place of each mark. A name is taken as long as it can be
// from the right end, so that a name holding the words after it is kept whole in the first one.
bool MatchText(std::string_view line, std::string_view text, LineMatch& match) {
  std::vector<std::string_view> words;
  std::vector<char> marks;
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!IsMark(text, at)) continue;
    words.push_back(text.substr(from, at - from));
    marks.push_back(text[at + 1]);
    from = at + 2;
    ++at;
  }
  words.push_back(text.substr(from));
  match = LineMatch{};
  if (marks.empty()) {
    match.literal = text.size();
    return line == text;
  }
  const std::string_view head = words.front();
  const std::string_view tail = words.back();
  if (line.size() < head.size() + tail.size() || !line.starts_with(head) || !line.ends_with(tail))
    return false;
  std::string_view rest = line.substr(head.size(), line.size() - head.size() - tail.size());
  for (std::size_t k = marks.size() - 1; k > 0; --k) {
    const std::size_t at = rest.rfind(words[k]);
    if (at == std::string_view::npos) return false;
    match.names[marks[k] - '0'] = rest.substr(at + words[k].size());
    rest = rest.substr(0, at);
  }
  match.names[marks[0] - '0'] = rest;
  for (const std::string_view word : words) match.literal += word.size();
  return true;
}

// Whether line is one of the texts of the table; its translation in out when it is. Of the texts
// a line can be read as, the one with the most words of its own is taken ("unreadable: %1 is a
// symbolic link" before "%1 is a symbolic link").
bool TranslateLine(std::string_view line, std::string& out) {
  const char* best = nullptr;
  LineMatch bestMatch;
  for (const char* pattern : kMessages) {
    LineMatch match;
    if (!MatchText(line, pattern, match)) continue;
    if (best && match.literal <= bestMatch.literal) continue;
    best = pattern;
    bestMatch = match;
  }
  if (!best) return false;
  // The names go in in one pass, so that a name holding "%2" is never filled in itself.
  const std::string translated = Translated("Messages", best).toStdString();
  out.clear();
  for (std::size_t at = 0; at < translated.size(); ++at) {
    if (IsMark(translated, at)) {
      out += bestMatch.names[translated[at + 1] - '0'];
      ++at;
    } else {
      out += translated[at];
    }
  }
  return true;
}

std::string LocalLine(std::string_view line) {
  std::string out;
  if (TranslateLine(line, out)) return out;
  if (line.ends_with('.') && TranslateLine(line.substr(0, line.size() - 1), out)) return out + '.';
  return std::string(line);
}

}  // namespace

std::string MessagesLanguage(const EnvironmentReader& getenv) {
  const auto value = [&](const char* name) -> std::string_view {
    const char* text = getenv(name);
    return text ? std::string_view(text) : std::string_view();
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  const std::string language = LanguageOf(locale);
  if (language.empty() || language == "c" || language == "posix") return {};
  std::string_view list = value("LANGUAGE");
  if (list.empty()) return Known(language);
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string entry = LanguageOf(list.substr(0, colon));
    if (entry == "en") return {};
    if (std::string known = Known(entry); !known.empty()) return known;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return {};
}

void InstallTranslations(const std::string& language) {
  for (const auto& translator : g_translators) QCoreApplication::removeTranslator(translator.get());
  g_translators.clear();
  g_language.clear();
  if (language.empty()) return;
  const QString name = QString::fromStdString(language);
  Load(QStringLiteral("kestal_") + name, TranslationsFolder());
  Load(QStringLiteral("qt_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // Our own texts for what Qt's catalogue of the language lacks, where we have any.
  Load(QStringLiteral("qt_gaps_") + name, TranslationsFolder());
  g_language = language;
}

std::span<const char* const> MessageTexts() {
  return kMessages;
}

const std::string& UiLanguage() {
  return g_language;
}

QString Translated(const char* context, const char* text) {
  return QCoreApplication::translate(context, text);
}

std::string LocalMessage(const std::string& message) {
  // Without a translation every line stays as it is: nothing to match.
  if (UiLanguage().empty()) return message;
  std::string out;
  std::string_view rest(message);
  for (;;) {
    const auto end = rest.find('\n');
    out += LocalLine(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    out += '\n';
    rest.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace kestal
