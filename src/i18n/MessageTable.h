#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// The entries of the message table by name. The numbers are the positions in the message files
// and stay as they are; a new entry goes at the end, before Count.
enum class Msg : std::size_t {
    SimilarityAskBefore = 0,  // "Soll die Analyse der Datenbank jetzt ab dem "
    SimilarityAskAfter = 1,   // " durchgeführt werden??"
    SimilarityAskCaption = 2, // "aktuellen Tipps werden dabei gelöscht?"
    SimilarityLimitCaption = 3,
    SimilarityLimitPrompt = 4,
    SimilarityHitBefore = 5, // "Ein Treffer am  "
    SimilarityHitAfter = 6,  // " gefunden. Weiter?"
    SimilarityHitCaption = 7,
    SimilarityEarlierTitle = 8,
    SimilarityNextTitle = 9,
    PowerballOverdueTitle = 10,
    RowEditorCaption = 11,  // "Zahlen für Tipp "
    NumberListCaption = 12, // "Zahlen für Berechnung wählen"
    Unused13 = 13,
    Unused14 = 14,
    Unused15 = 15,
    LuckyNumberError = 16,
    BacktestAskBefore = 17,
    BacktestAskAfter = 18,
    BacktestAskCaption = 19,
    LuckyNumberCaption = 20,
    LuckyNumberPrompt = 21,
    LuckyNumberSetBefore = 22, // "Glückszahl "
    LuckyNumberSetAfter = 23,  // " gesetzt"
    BacktestReportTitle = 24,
    TicketDistributionTitle = 25,
    OverdueTitle = 26,
    Unused27 = 27,
    SheetTitle = 28, // "Velmoras Lotto-Tipp für "
    Row = 29,        // "Tipp"
    Powerball = 30,
    CountWithout = 31, // "Anzahl ohne"
    Draws = 32,        // "Ziehungen"
    WithEach = 33,     // "mit je"
    Rows = 34,         // "Reihen"
    PairsProgress = 35,
    TriplesProgress = 36,
    QuadruplesProgress = 37,
    DistributionProgress = 38,
    OverdueProgress = 39,
    NeighboursProgress = 40,
    ComputationStarted = 41,
    Stop = 42, // "Stoppen": the compute button while it runs, and the status of a stopped computation
    CrossSum = 43,
    Unused44 = 44,
    NoWarranty = 45,
    DistributionTitle = 46,
    PowerballFrequencyTitle = 47,
    SearchLimitCaption = 48,
    SearchLimitPrompt = 49,
    SearchHitBefore = 50, // "Ein Treffer gefunden am:"
    SearchHitAfter = 51,  // "Weiter?"
    SearchHitCaption = 52,
    StatisticDraws = 53, // "Ziehungen" in the titles of the group and cross-sum statistics
    PairsFound = 54,
    TriplesFound = 55,
    CrossSumTitle = 56,
    QuadruplesFound = 57,
    ComputationIncomplete = 58,
    ComputationDone = 59,
    RandomButton = 60,  // "Zufall"
    RunningSuffix = 61, // "Stop"
    SearchChartTitle = 62,
    ChanceHeading = 63,
    PassBefore = 64, // "Durchlauf "
    PassOf = 65,     // " von etwa "
    AnalysisStopped = 66,
    ProgramFolder = 67,
    UserFolderNote = 68,
    ImportCaption = 69,
    ImportAdded = 70,
    ImportPresent = 71,
    ImportRejected = 72,
    ImportLine = 73,
    ImportNothingTaken = 74,
    ImportAskTake = 75,
    WeightBefore = 76, // "Das Gewicht "
    WeightNumber = 77, // " der Zahl "
    NotWholeNumber = 78,
    ProxyPortBefore = 79,
    ProxyPortInvalid = 80,
    SaveChartCaption = 81,
    HelperCommandTooLong = 82,
    PrintRow = 83,   // "Tipp "
    PrintField = 84, // ", Feld "
    PrintNotWholeNumber = 85,
    TicketSaveCaption = 86,
    TicketLoadCaption = 87,
    TicketFileFilter = 88, // "Tippdatei"
    ListSaveCaption = 89,
    ListLoadCaption = 90,
    ListFileFilter = 91, // "Werteliste"
    CsvFileFilter = 92,
    ImageFileFilter = 93, // "PNG-Bild"
    ImageNotSaved = 94,
    DrawEntryCaption = 95,
    ScriptDialogCaption = 96,
    HelperInstallAsk = 97,
    HelperInstallCaption = 98,
    FileNotOpened = 99,  // "Kein Programm konnte diese Datei öffnen: "
    OpenFolderAsk = 100, // " Den Ordner der Datei öffnen?"
    DatePickerHint = 101,
    WheelClassSeparator = 102, // " bei ": "3 bei 4"
    WheelTitle = 103,          // "Teilsystem "
    WheelRowsAndBound = 104,
    WheelVerified = 105,
    WheelNotVerified = 106,
    WheelFiltersRefuse = 107,
    WheelStillCovered = 108,
    WheelAskForFiles = 109,
    WheelFilesWritten = 110,
    UpdateNoConnection = 111,    // "Die Aktualisierung wurde abgebrochen: keine Verbindung zum Server "
    UpdateViaProxy = 112,        // " über den Proxy "
    DrawFileBefore = 113,        // "Die Ziehungsdatei "
    DrawFileDamagedRecord = 114, // " ist fehlerhaft: Datensatz "
    DrawOutOfOrder = 115,
    DrawDateOutOfRange = 116,
    DrawNumberOutOfRange = 117,
    RepairAsk = 118,
    RepairDone = 119, // "... Das Original ist gesichert als "
    NoDraws = 120,    // "Die Ziehungsdatei enthält keine Ziehungen."
    RepairCaption = 121,
    LanguageFileUnreadable = 122,
    ExportChartCaption = 123, // the chart export's file dialog
    ExportPngFilter = 124,
    ExportSvgFilter = 125,
    ExportCsvFilter = 126,
    CannotWriteFile = 127, // followed by the file name and the cause
    PrintPreviewCaption = 128,
    PrintButton = 129,
    SavePdfButton = 130,
    OpenAsTextButton = 131,
    PdfFilter = 132,
    OddsHeading = 133, // "Chancen je Ziehung, dass mindestens eine Reihe die Klasse erreicht; Reihen: "
    OddsOneIn = 134,   // "1 zu "
    OddsNever = 135,
    OddsIndependent = 136,
    FilterPair = 137, // the row filters by name, in the order of the row search
    FilterNoGroups = 138,
    FilterCrossSum = 139,
    FilterLastDraw = 140,
    FilterSecondLastDraw = 141,
    FilterThirdLastDraw = 142,
    FilterEven = 143,
    FilterOdd = 144,
    FilterHistory = 145,
    FilterRecentDraws = 146,
    FilterPrimes = 147,
    FiltersAll = 148,    // "alle zusammen"
    CoverageKeeps = 149, // ": behält "
    CoverageOfAll = 150,
    CoveragePercentOf = 151,
    CoverageRealDrawsKept = 152,
    CoverageCombinations = 153,
    CoverageRealDraws = 154,
    CoverageCounting = 155,
    ChartNumber = 156,           // "Zahl": the first column of a chart's report
    ChartValue = 157,            // "Wert": its second column
    Yes = 158,                   // "Ja": the answers of a question
    No = 159,                    // "Nein"
    Ok = 160,                    // "OK": confirms a message or an input window
    Cancel = 161,                // "Abbrechen": leaves an input window
    CoverageDetails = 162,       // the hint of the button that shows or hides the coverage's table and chart
    NetHostNotFound = 163,       // "Server nicht gefunden": why the Internet update stopped
    NetConnectionRefused = 164,  // "Verbindung abgelehnt"
    NetConnectionLost = 165,     // "Verbindung unterbrochen"
    NetNoAnswer = 166,           // "keine Antwort innerhalb von %1 s"
    NetDeadline = 167,           // "die Antwort kam nicht innerhalb von %1 s"
    NetProxyFailure = 168,       // "Proxy nicht erreichbar, oder er lehnt die Anfrage ab"
    NetUnsupportedAddress = 169, // "Adresse nicht unterstützt (nur http: und https:)"
    NetAnswerCut = 170,          // "die Antwort endete vor ihrer angekündigten Länge"
    GameMenu = 171,
    GameTicketPage = 172,
    GameStatisticsPage = 173,
    GameDrawsPage = 174,
    GameNoDraws = 175,
    GameFirstDraw = 176,
    GamePreviousDraw = 177,
    GameNextDraw = 178,
    GameLastDraw = 179,
    GameOtherEra = 180,
    GamePrintTicket = 181,
    GameClearTicket = 182,
    GameMainNumbers = 183,
    GameMainFrequencyTitle = 184,
    GamePoolFrequencyTitle = 185,
    GameOverdue = 186,
    GameOverdueTitle = 187,
    GameCrossSums = 188,
    GameCrossSumsTitle = 189,
    GameDrawsStored = 190,
    GameEras = 191,
    GameImport = 192,
    GameImportFilter = 193,
    GameImportFormat = 194,
    GameImportAccepted = 195,
    GameImportRefused = 196,
    GameImportRefusedLine = 197,
    GameImportStore = 198,
    GameImportStoreWithout = 199,
    GameImportResult = 200,
    GameResultsAddress = 201,
    GameOdds = 202,
    GameUpdate = 203,
    GameUpdateStop = 204,
    GameUpdateAdded = 205,
    GameUpdateNothingNew = 206,
    GameUpdateFailed = 207,
    GameUpdateServerAnswered = 208,
    GameUpdateNoAddress = 209,
    GameUpdateNothingStored = 210,
    GameOriginalOnly = 211,
    ImportLineTooLong = 212,
    ImportFieldCount = 213,
    ImportInvalidDate = 214,
    ImportBeforeFirstDraw = 215,
    ImportAfterToday = 216,
    ImportNotANumber = 217,
    ImportNotDistinct = 218,
    ImportConflict = 219,
    ResultNoHeader = 220,
    ResultNoDateColumn = 221,
    ResultNoNumberColumns = 222,
    ResultTooManyColumns = 223,
    ResultTooFewColumns = 224,
    ResultTooManyBonusColumns = 225,
    ResultQuoteNotClosed = 226,
    ResultDateUnreadable = 227,
    ResultDateBeforeGame = 228,
    ResultNumberUnreadable = 229,
    ResultNumbersCount = 230,
    ResultMainCount = 231,
    ResultBonusCount = 232,
    ResultPoolCount = 233,
    ResultNoSuchBonus = 234,
    ResultMainOutOfRange = 235,
    ResultMainTwice = 236,
    ResultPoolOutOfRange = 237,
    ResultPoolTwice = 238,
    ResultSecondDraw = 239,
    ResultColumnsBonusLast = 240,
    ResultColumnsBonusColumns = 241,
    ResultMonthFirst = 242,
    ResultDayFirst = 243,
    ResultLayoutNewYork = 244,
    ResultLayoutUnitedKingdom = 245,
    ResultLayoutGeneral = 246,
    GameEraMain = 247,      // "ab %1: %2 aus %3": an era's first draw, k and N
    GameEraBonusDrum = 248, // "+ %1 aus %2 (%3)": a bonus pool of its own drum
    GameEraBonusSame = 249, // "+ %1 aus derselben Trommel (%2)": numbers drawn from the main drum
    // A message file of fewer entries than the table: its file, its count, the table's count.
    MessageFileShort = 250,
    OddsEmptyTicket = 251,    // the odds panel while the ticket has no complete row
    BacktestPassesLine = 252, // the backtest's passes and rows: "%6: %1%7 %2%8 => %3 %9", see backtestReport
    RowCount = 253,           // "%1 Reihe|%1 Reihen": a number of rows, see countText
    CoverageInTotal = 254,    // "insgesamt": the coverage table's line of everything there is
    CoverageCounts = 255,     // "%1 von %2 Kombinationen; %3 von %4 echten Ziehungen"
    WheelResult = 256,        // the wheel's result: its class, rows, bound, proof, refused rows, share
    GameComputePage = 257,
    GameWheelPage = 258,
    GameAnalysesPage = 259,
    GameLuckyNumber = 260,
    GameCompute = 261,
    GameFiltersTitle = 262,
    GameFilterOverlap = 263,
    GameFilterRecentValue = 264,
    GameFilterTooSmall = 265,
    GameFiltersNote = 266,
    GameCoverageTitle = 267,
    GameCoverageLine = 268,
    GameNeedsDraws = 269,
    GameWheelNumbers = 270,
    GameWheelBonus = 271,
    GameWheelGuarantee = 272,
    GameWheelCompute = 273,
    GameWheelSummary = 274,
    GameWheelPlays = 275,
    GameWheelLowest = 276,
    GameWheelToTicket = 277,
    GameWheelProblem = 278,
    GameBacktest = 279,
    GameSimilarity = 280,
    GameAnalysisFrom = 281,
    GameThreshold = 282,
    GamePrintReport = 283,
    UpdateAnswerError = 284,
    UpdateNothingLoaded = 285,
    UpdateNoServer = 286,
    NetTooManyRedirects = 287,
    NetBodyTooLarge = 288,
    NetBodyNotWhole = 289,
    ImportTooManyLines = 290,
    UpdateLinesRefused = 291,
    UpdateRefusedLine = 292,
    DrawRepeatedNumber = 293,
    DrawDuplicateRecord = 294,
    DrawSecondOfDate = 295,
    DrawFilePartialRecord = 296,
    WheelBestKnown = 297, // ", bestes bekanntes: %1": the best known wheel's rows
    WheelTooLarge = 298,  // %1 numbers, %2 rows at least, %3 the class, %4 the most rows
    ValueTicket = 299,
    ValueBreakEven = 300,
    ValueRowPopularity = 301,
    FileMenu = 302,          // "Dat&ei": Ticket file menu
    OpenTicketMenu = 303,    // "Tipp &öffnen …": open a ticket file
    SaveTicketMenu = 304,    // "Tipp &speichern …": save the ticket
    RecentTicketsMenu = 305, // "&Zuletzt verwendet": the recently used ticket files
    ClearRecentMenu = 306,   // "Liste &leeren": empties the list of recent files
    PrintTicketMenu = 307,   // "Tipp &drucken …": print the ticket
    GuideMenu = 308,         // "&Anleitung": the user guide (F1)
    AboutVersion = 309,      // "Version %1": About box: the version
    AboutLicence = 310,      // "Lizenz: Alle Rechte vorbehalten. …": About box: the licence
    AboutHomePage = 311,     // "Webseite des Programms": About box: the link to the program's page
    GuideMissing = 312,      // "Die Anleitung fehlt: %1": the user guide file is not there
    FilesRefreshed = 313,    // "Tarvik %1 hat … erneuert. …": after an upgrade, the kept files follow
    // The honest numbers in the window: avoiding popular rows, the chance block, randomness.
    AvoidPopularCaption = 314,      // check box: refuse rows above a popularity
    ChanceRepetitionsCaption = 315, // label of the spin: random tickets the replay is compared with
    RandomnessButton = 316,         // button: the randomness report
    ChanceBlockHeading = 317,       // %1 repetitions
    ChanceOriginalHeading = 318,    // %1 repetitions, %2 draws, %3 rows, %4 the lucky number
    ChanceTableHead = 319,          // the columns, | between them
    ChanceAbove = 320,
    ChanceBelow = 321,
    ChanceWithin = 322,
    ChanceAnyPrize = 323,
    ChanceRange = 324, // %1 to %2
    ChanceNothingDrawn = 325,
    ChanceBetter = 326,        // %1 winning rows, %2 the range
    ChanceWorse = 327,         // %1 winning rows, %2 the range
    ChanceSame = 328,          // %1 winning rows, %2 the range
    ChanceWarning = 329,       // that trying many settings finds a lucky one
    RandomnessTitle = 330,     // %1 the game
    RandomnessTableHead = 331, // the columns, | between them
    RandomnessMainFrequency = 332,
    RandomnessBonusFrequency = 333,
    RandomnessBonus2Frequency = 334,
    RandomnessGaps = 335,
    RandomnessCrossSums = 336,
    RandomnessScope = 337, // %1 draws, %2 the first date, %3 the last
    RandomnessTooFew = 338,
    RandomnessNothing = 339,
    RandomnessOneStandsOut = 340,    // %1 the test, %2 its p
    RandomnessSeveralStandOut = 341, // %1 the tests, %2 their p
    ListAnd = 342,                   // the word before the last of a list
    LedgerPage = 343,                // the ledger page's tab
    LedgerDateColumn = 344,
    LedgerRowColumn = 345,
    LedgerCostColumn = 346,
    LedgerClassColumn = 347,
    LedgerWonColumn = 348,
    LedgerUnchecked = 349,      // a row whose draw is not stored yet
    LedgerTotals = 350,         // %1 spent, %2 won, %3 net, %4 the currency
    LedgerUncheckedCount = 351, // forms of countText
    LedgerEmpty = 352,
    LedgerDrawDate = 353, // the label of the date the ticket is played for
    LedgerMarkPlayed = 354,
    LedgerRemove = 355,
    LedgerExport = 356,
    LedgerEmptyTicket = 357,
    LedgerAdded = 358,           // %1 the draw's date, %2 rows, %3 the price of one, %4 the currency
    LedgerCheckedAtOnce = 359,   // %1 the amount won, %2 the currency
    LedgerBeforeFirstDraw = 360, // %1 the date, %2 the game
    LedgerRowNotInMatrix = 361,  // %1 the row, %2 the date, %3 why
    LedgerRemoveAsk = 362,       // %1 the rows selected
    LedgerChartTitle = 363,      // %1 the currency
    LedgerCsvFilter = 364,
    LedgerExportCaption = 365, // the export's file dialog
    LedgerExported = 366,      // %1 the file
    LedgerRemoved = 367,       // forms of countText
    LedgerNotADrawDay = 368,   // %1 the date, %2 the game: asks whether to enter it all the same

    // The reports of the other games' backtest and similarity, their import preview, printed ticket,
    // row and wheel problems.
    GameBacktestTitle = 369,     // %1 the game, %2 its matrix
    GameBacktestNoDraw = 370,    // the backtest found no draw to replay
    GameBacktestDraws = 371,     // %1 draws, %2 the first date, %3 the last, %4 the rows checked
    GameSimilarityTitle = 372,   // %1 the game, %2 its matrix
    GameSimilarityNoDraw = 373,  // the comparison found no draw
    GameSimilarityDraws = 374,   // %1 draws, %2 the first date, %3 the last, %4 the earliest compared
    GameSimilarityHeading = 375, // the table's columns, separated by "|"
    GameSimilarityPairs = 376,   // the table's line of the pairs compared
    GameSimilaritySharing = 377, // %1 the threshold, %2 the pairs (or GameSimilarityNone)
    GameSimilarityNone = 378,
    GameSimilarityMore = 379,       // %1 the pairs not listed
    GameImportPreviewLine = 380,    // %1 the line of the file, %2 the draw read from it
    GameSheetDraw = 381,            // %1 the weekday, %2 the date of the draw a printed ticket is for
    GameSheetWeekdays = 382,        // the weekdays from Sunday, separated by "|"
    GameRowComma = 383,             // %1 the row as typed
    GameRowNotNumber = 384,         // %1 what was typed
    GameRowOutOfRange = 385,        // %1 the number (after its pool's name), %2 and %3 its range
    GameRowTwice = 386,             // %1 the number (after its pool's name)
    GameRowCount = 387,             // %1 the numbers typed (GameRowNumbers), %2 the numbers a row plays
    GameRowNumbers = 388,           // a count of numbers, as countText takes it
    GameWheelRowSize = 389,         // %1 to %2 the row sizes a wheel takes, %3 the game's
    GameWheelTooFew = 390,          // %1 the row size, %2 the numbers given
    GameWheelTooMany = 391,         // %1 the most numbers, %2 the numbers given
    GameWheelBadGuarantee = 392,    // %1 the guarantee, %2 the row size
    GameWheelSubsets = 393,         // %1 numbers, %2 subsets of %3, %4 the most a wheel covers
    GameWheelTooManyRows = 394,     // %1 numbers, %2 rows at least, %3 the class, %4 the most rows
    GameWheelNumberRange = 395,     // %1 the number, %2 the highest
    GameWheelNumberTwice = 396,     // %1 the number
    GameWheelBonusCount = 397,      // %1 the bonus numbers a row plays, %2 those given
    GameWheelBonusProblem = 398,    // %1 what is wrong with them
    UpdateStopped = 399,            // "Die Aktualisierung hielt an: ...": draws came before the failure
    UpdateAskedDay = 400,           // %1 the date the failed request asked for
    UpdateNoDrawLine = 401,         // an answer of the draw server with no draw line in it
    UpdateTookTooLong = 402,        // %1 the seconds the whole update may take
    LedgerNotADrawDayRefused = 403, // %1 the date, %2 the game
    LedgerTooFarAhead = 404,        // %1 the date
    LedgerBookedAlready = 405,      // %1 the rows booked already, %2 the draw's date: asks
    LedgerAmountPending = 406,      // the amount won of a win paid from the pool, not entered yet
    LedgerPendingCount = 407,       // forms of countText: wins whose amount is to be entered
    LedgerEnterAmount = 408,        // the button
    LedgerEnterAmountPrompt = 409,  // %1 the row, %2 the draw's date
    LedgerAmountInvalid = 410,      // %1 what was typed
    GameCoverageTooLarge = 411,     // %1 the matrix's combinations, %2 the most a coverage counts
    GameWheelTicketTooSmall = 412,  // %1 the ticket's rows, %2 the wheel's: asks
    GameFilesRefused = 413,         // before the list of the player's game files that were refused
    OddsDivision = 414,             // %1 the division's number, %2 the classes it pays
    WheelBestKnownGap = 415,        // after WheelBestKnown: %1 the percent more rows than the best known
    GameEnterDraw = 416,            // the button of the other games' draws page
    GameEnterDrawPrompt = 417,      // %1 an example line
    GameEnterDrawRefused = 418,     // %1 why the typed draw was not stored
    GameEnterDrawEmpty = 419,       // nothing was typed that makes a draw
    Count                           // the number of entries
};

// The indexed run-time texts that commands compose their messages from (UTF-8). The defaults are
// German; a language's message file replaces them, a short one only as far as it goes.
class MessageTable {
  public:
    static constexpr std::size_t DefaultCount = static_cast<std::size_t>(Msg::Count);
    static constexpr std::size_t MaxEntryLength = 4096; // characters

    MessageTable();

    // The entry, cut to MaxEntryLength characters; the empty text beyond the end of a shorter table.
    std::string Get(Msg entry) const { return at(static_cast<std::size_t>(entry)); }
    // The entry at a position of the message file, as Get.
    std::string at(std::size_t index) const;

    void Replace(std::vector<std::string> lines);
    // Replaces the table with a message file's lines. The entries past the end of a shorter file
    // (one written before the later entries were added) take the texts of `fallback`, the built-in
    // texts of the file's language, and past its end too the German ones. Returns whether the file
    // was short.
    bool ReplaceKeepingMissing(std::vector<std::string> lines, const std::vector<std::string>& fallback);

    std::size_t size() const { return lines_.size(); }

    static const std::vector<std::string>& defaults();

  private:
    std::vector<std::string> lines_;
};

// The text with %1, %2 ... replaced by the values.
std::string fillMessage(std::string text, const std::vector<std::string>& values);

// An entry's parts, written separated by "|" (one part when it has no "|").
std::vector<std::string> entryParts(const std::string& entry);

// A table heading entry's columns, written separated by "|", as the report's tab-separated line.
std::string tableColumns(std::string heading);

// A count with its word in the right number. The entry holds the forms separated by "|", each with
// %1 for the count: one form for a language without plural, two for one and more, three for the
// Russian rule (1, 21, 31 ...; 2 to 4, 22 to 24 ...; the rest).
std::string countText(const std::string& forms, std::uint64_t count);

} // namespace tarvik
