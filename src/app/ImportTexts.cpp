/*
 * Turns the rejections of CSV draw imports and the refusals of result imports into messages in the
 * chosen language, describes the detected result columns, and loads a language's message file.
 * Each rejection or refusal kind maps to one message entry, whose placeholders are filled from the
 * values carried with it; where the loaded table lacks that entry, the English reason carried with
 * it is used unchanged.
 */
#include "app/ImportTexts.h"

#include "app/Languages.h"
#include "draws/TextFields.h"
#include "i18n/LanguageFile.h"
#include "i18n/ShippedMessages.h"
#include "output/FileAccess.h"

namespace tarvik::app {
namespace {

// Conflict and any value not listed leave the switch and get the conflict message.
Msg csvRejectionEntry(CsvRejectionKind kind) {
    switch (kind) {
    case CsvRejectionKind::LineTooLong:
        return Msg::ImportLineTooLong;
    case CsvRejectionKind::FieldCount:
        return Msg::ImportFieldCount;
    case CsvRejectionKind::InvalidDate:
        return Msg::ImportInvalidDate;
    case CsvRejectionKind::BeforeFirstDraw:
        return Msg::ImportBeforeFirstDraw;
    case CsvRejectionKind::AfterToday:
        return Msg::ImportAfterToday;
    case CsvRejectionKind::NotANumber:
        return Msg::ImportNotANumber;
    case CsvRejectionKind::NotDistinct:
        return Msg::ImportNotDistinct;
    case CsvRejectionKind::TooManyLines:
        return Msg::ImportTooManyLines;
    case CsvRejectionKind::Conflict:
        break;
    }
    return Msg::ImportConflict;
}

// Some refusal kinds share entries with the CSV import, such as an overlong line and a date after
// today.
Msg resultRefusalEntry(ResultRefusalKind kind) {
    using K = ResultRefusalKind;
    switch (kind) {
    case K::NoHeader:
        return Msg::ResultNoHeader;
    case K::NoDateColumn:
        return Msg::ResultNoDateColumn;
    case K::NoNumberColumns:
        return Msg::ResultNoNumberColumns;
    case K::TooManyColumns:
        return Msg::ResultTooManyColumns;
    case K::TooFewColumns:
        return Msg::ResultTooFewColumns;
    case K::TooManyBonusColumns:
        return Msg::ResultTooManyBonusColumns;
    case K::LineTooLong:
        return Msg::ImportLineTooLong;
    case K::QuoteNotClosed:
        return Msg::ResultQuoteNotClosed;
    case K::DateUnreadable:
        return Msg::ResultDateUnreadable;
    case K::DateAfterToday:
        return Msg::ImportAfterToday;
    case K::DateBeforeGame:
        return Msg::ResultDateBeforeGame;
    case K::NumberUnreadable:
        return Msg::ResultNumberUnreadable;
    case K::NumbersCount:
        return Msg::ResultNumbersCount;
    case K::MainCount:
        return Msg::ResultMainCount;
    case K::BonusCount:
        return Msg::ResultBonusCount;
    case K::PoolCount:
        return Msg::ResultPoolCount;
    case K::NoSuchBonus:
        return Msg::ResultNoSuchBonus;
    case K::MainOutOfRange:
        return Msg::ResultMainOutOfRange;
    case K::MainTwice:
        return Msg::ResultMainTwice;
    case K::PoolOutOfRange:
        return Msg::ResultPoolOutOfRange;
    case K::PoolTwice:
        return Msg::ResultPoolTwice;
    case K::SecondDraw:
        return Msg::ResultSecondDraw;
    case K::Conflict:
        break;
    }
    return Msg::ImportConflict;
}

// The entry with the values in place; the English reason where a short message file lacks it.
std::string filled(const MessageTable& messages, Msg entry, const std::vector<std::string>& values,
                   const std::string& english) {
    // An empty pattern counts as missing, so the English text is returned without filling
    // placeholders.
    const std::string pattern = messages.Get(entry);
    return pattern.empty() ? english : fillPlaceholders(pattern, values);
}

} // namespace

std::string csvRejectionText(const CsvRejection& rejection, const MessageTable& messages) {
    return filled(messages, csvRejectionEntry(rejection.kind), rejection.values, rejection.reason);
}

std::string resultRefusalText(const ResultRefusal& refusal, const MessageTable& messages) {
    return filled(messages, resultRefusalEntry(refusal.kind), refusal.values, refusal.reason);
}

std::string resultRefusalLine(const ResultRefusal& refusal, const MessageTable& messages) {
    const std::string& column = refusal.column;
    // The placeholders are the line number, the column in parentheses or nothing, and the reason.
    std::string text =
        fillPlaceholders(messages.Get(Msg::GameImportRefusedLine),
                         {std::to_string(refusal.line), column.empty() ? "" : "(" + column + ")",
                          resultRefusalText(refusal, messages)});
    // With no column the empty placeholder can leave a doubled space, or a space before a colon or
    // before the listed multi-byte sequence; the first occurrence of each gap loses its leading
    // space.
    if (column.empty()) {
        for (const char* gap : {"  ", " :", " \xef\xbc\x9a"})
            if (const auto at = text.find(gap); at != std::string::npos) text.erase(at, 1);
    }
    return text;
}

std::string resultLayoutText(ResultLayout layout, const MessageTable& messages) {
    // New York and the United Kingdom have their own entries; every other layout uses the general
    // one.
    const Msg entry = layout == ResultLayout::NewYork         ? Msg::ResultLayoutNewYork
                      : layout == ResultLayout::UnitedKingdom ? Msg::ResultLayoutUnitedKingdom
                                                              : Msg::ResultLayoutGeneral;
    const std::string text = messages.Get(entry);
    // If the messages lack the entry, the layout's built-in name is used.
    return text.empty() ? resultLayoutName(layout) : text;
}

std::string resultColumnsText(const ResultImport& result, const MessageTable& messages) {
    if (result.columns.empty()) return {}; // the header was refused: nothing was mapped
    const ResultColumns& parts = result.columnParts;
    // The word for the date order depends on whether the month comes first.
    const std::string order = messages.Get(parts.monthFirst ? Msg::ResultMonthFirst : Msg::ResultDayFirst);
    std::vector<std::string> values{resultLayoutText(result.layout, messages), parts.date, order, parts.main};
    // Without bonus columns the pattern takes four values, with them a fifth; in both cases
    // result.columns is the fallback when the entry is missing.
    if (parts.bonus.empty()) return filled(messages, Msg::ResultColumnsBonusLast, values, result.columns);
    values.push_back(parts.bonus);
    return filled(messages, Msg::ResultColumnsBonusColumns, values, result.columns);
}

MessageTable languageMessages(const std::filesystem::path& programFolder, int languageIndex) {
    MessageTable messages;
    const Language* language = languageByIndex(languageIndex);
    // An unknown language index returns a default-constructed table.
    if (!language) return messages;
    const std::filesystem::path land = resolveChildFolder(programFolder, "land");
    // The file name is the language's file name plus ".meld", looked up in the "land" folder
    // ignoring case.
    const auto file = findEntryIgnoringCase(land, std::string(language->file) + ".meld");
    std::error_code ec;
    // The error_code keeps is_regular_file from throwing; a missing file or anything that is not a
    // regular file leaves the default table.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return messages;
    try {
        // The file is read only up to MaxLanguageFileSize, and the shipped messages for the
        // language's code are passed in along with its lines.
        messages.ReplaceKeepingMissing(readTextFileLines(readBoundedFile(*file, MaxLanguageFileSize)),
                                       shippedMessages(language->code));
    } catch (const std::exception&) {
        // An unreadable file leaves the built-in texts, as in the window.
    }
    return messages;
}

} // namespace tarvik::app
