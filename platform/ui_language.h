// The language of the interface: Swedish, Spanish or Russian when the locale's messages language
// is one of them, and otherwise English, the texts exactly as the tables and the code write them.
#pragma once

#include <functional>
#include <span>
#include <string>

#include <QString>

namespace kestal {

// The value of an environment variable, or null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// "sv", "es" or "ru", or "" for English. The locale is the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty; a locale other than C or POSIX lets LANGUAGE, a colon list, speak
// first: its first entry that is one of the three or English decides, and a list naming none of
// them means English.
std::string MessagesLanguage(const EnvironmentReader& getenv);

// Loads the editor's translation for language and Qt's own for its dialogs into the running
// application, in place of those loaded before; "" loads none. Windows made before keep their
// texts.
void InstallTranslations(const std::string& language);
// The language whose translations are loaded, "" for English.
const std::string& UiLanguage();

// The translation of text, a row of the component table named context.
QString Translated(const char* context, const char* text);

// message in the interface's language, line by line: a line is one of the texts of
// resources/forms/messages.inc, where "%1" (and "%2", "%3") stands for a name that is kept byte for
// byte, and a line ending in a full stop the table's text does not have keeps it. Of the texts a
// line can be read as, the one with the most words of its own is taken. Other lines stay as they
// are, and without a translation loaded every line does.
std::string LocalMessage(const std::string& message);
// The texts of resources/forms/messages.inc.
std::span<const char* const> MessageTexts();

}  // namespace kestal
