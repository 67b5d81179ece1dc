#include "platform/ui_language.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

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
  std::string language(locale.substr(0, locale.find_first_of("_.@")));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return language;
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

std::string Translate(const char* pattern) {
  return QCoreApplication::translate("Messages", pattern).toStdString();
}

// Whether line is one of the texts of the table; its translation in out when it is.
bool TranslateLine(std::string_view line, std::string& out) {
  for (const char* pattern : kMessages) {
    const std::string_view text(pattern);
    const auto mark = text.find("%1");
    if (mark == std::string_view::npos) {
      if (line != text) continue;
      out = Translate(pattern);
      return true;
    }
    const std::string_view before = text.substr(0, mark);
    const std::string_view after = text.substr(mark + 2);
    if (line.size() < before.size() + after.size() || !line.starts_with(before) ||
        !line.ends_with(after))
      continue;
    const std::string_view name =
        line.substr(before.size(), line.size() - before.size() - after.size());
    out = Translate(pattern);
    if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, name);
    return true;
  }
  return false;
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
