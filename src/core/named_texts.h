// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_NAMED_TEXTS_H_
#define TRIMWELL_CORE_NAMED_TEXTS_H_

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trimwell {

// Every text the program's code shows. The order is that of NamedTextTable().
enum class TextId : int {
  // Main window
  kPgmCaption,
  kExitCaption,
  kExitMessage,
  kLoadCaption,
  kLoadMessage,
  kReloadCaption,
  kReloadMessage,
  kSetDefaultsCaption,
  kSetDefaultsMessage,
  kSaveCaption,
  kSaveMessage,
  kStatModified,
  kLoadErrorCaption,
  kFileNotFound,
  kFileSizeError,
  kFileMagicError,
  kFileChecksumError,
  kSaveErrorCaption,
  kChangeLanguageCaption,
  kChangeLanguageMessage,
  kAboutCaption,
  kAboutMessage,
  kCptAllModes,
  kHintRange,
  kStatOutOfRange,
  kTakeValuesFrom,
  kTakeValuesCaption,
  kTakeValuesNotTaken,
  // Transfer dialog
  kTransferErrorCaption,
  kTransferChecksumError,
  kTransferMagicError,
  kDownloadCaption,
  kDownloadMessage,
  kUploadCaption,
  kUploadMessage,
  kModelItem,
  kModelDefaultName,
  kStatConnecting,
  kStatReadingInfo,
  kStatReadingSlot,
  kStatWritingSlot,
  kStatCancelling,
  kBackupFolderCaption,
  kBackupOverwriteCaption,
  kBackupOverwriteMessage,
  kBackupDoneCaption,
  kRestoreFolderCaption,
  kRestoreNoFiles,
  kRestoreChooseCaption,
  kRestoreChooseMessage,
  kRestoreCaption,
  kRestoreMessage,
  kRestoreDoneCaption,
  kSummarySaved,
  kSummaryWritten,
  kSummaryNothing,
  kSummaryFailed,
  kSummarySlotError,
  kSummaryCancelled,
  kStatCancellingAfterSlot,
  kStatCancellingBeforeWrite,
  kStatNamesRead,
  kStatSlotRead,
  kStatSlotWritten,
  kStatSlotFailed,
  kStatSlotIncomplete,
  kStatSlotsSaved,
  kStatSlotsWritten,
  // Model report
  kReportTitle,
  kReportTitleNamed,
  kReportFile,
  kReportNotSaved,
  kReportModelName,
  kReportModelType,
  kReportDate,
  kReportYes,
  kReportNo,
  kReportStored,
  // Curve editor
  kCurvePointTip,
  kCurveInterpolatedPointTip,
  // UP02 link
  kErrCannotOpenPort,
  kErrNoDevoHardware,
  kErrTimeout,
  kErrPacketId,
  kErrPacketCrc,
  kErrBufferTooSmall,
  kErrInvalidSlot,
  kErrInvalidSize,
  kErrCancelled,
  // Find field
  kFindCaption,
  kFindBoxName,
  kFindBoxPlaceholder,
  kFindListName,
  kFindColumnField,
  kFindColumnPlace,
  kFindColumnValue,
  kFindUnavailable,
  kFindNoMatch,
  // Transmitter library
  kLibraryCaption,
  kLibraryMenu,
  kLibraryTransmitterMenu,
  kLibraryOpen,
  kLibraryCompareEditor,
  kLibraryCompareSlots,
  kLibraryPutEditor,
  kLibraryCopy,
  kLibraryPaste,
  kLibraryMoveUp,
  kLibraryMoveDown,
  kLibraryUndo,
  kLibraryRedo,
  kLibraryChooseFolder,
  kLibraryHistory,
  kLibraryClose,
  kLibraryRead,
  kLibraryWrite,
  kLibraryPull,
  kLibraryCancel,
  kLibraryPort,
  kLibraryColumnSlot,
  kLibraryColumnName,
  kLibraryColumnType,
  kLibraryColumnTransmitter,
  kLibraryColumnState,
  kLibraryStateSame,
  kLibraryStateDiffers,
  kLibraryStateMissing,
  kLibraryDamaged,
  kLibraryTableName,
  kLibraryFolderCaption,
  kLibraryMakeFolder,
  kLibraryWriteQuestion,
  kLibraryPullQuestion,
  kLibraryNothingToWrite,
  kLibraryNothingToPull,
  kLibraryReadFirst,
  kLibraryStatusRead,
  kLibraryStatusWritten,
  kLibraryStopped,
  kLibraryNothing,
  kLibraryUndoMove,
  kLibraryUndoCopy,
  kLibraryUndoPut,
  kLibraryUndoPull,
  kLibraryUndoRestore,
  kLibraryHistoryColumnDate,
  kLibraryRestore,
  kLibraryHistoryEmpty,
  kLibraryReplaceLine,
  kLibraryNewLine,
  kCount
};

struct NamedTextEntry {
  TextId text_id;
  std::string_view identifier;  // unit.name in lower case, as the catalogues know it
  std::string_view english;
};

// All named texts with their English defaults, in the order of TextId.
[[nodiscard]] std::span<const NamedTextEntry> NamedTextTable();

// The text as the user sees it: the translation when one was taken, else the English text.
[[nodiscard]] const std::string& Text(TextId id);
[[nodiscard]] std::string_view TextIdentifier(TextId id);

// The version of the program, from the build.
[[nodiscard]] std::string_view ProgramVersion();

// Looks a text up in a catalogue: (identifier, English text) -> translation, or nothing.
using TextLookup = std::function<std::optional<std::string>(std::string_view identifier,
                                                            std::string_view english)>;

// Replaces every named text by its translation. Runs once at start-up, before any window; a
// translation whose format specifiers differ from the English text's is not taken, because
// filling it would put the arguments in the wrong places or read ones that were never passed.
void TranslateNamedTexts(const TextLookup& lookup);
// Back to the English texts.
void ResetNamedTexts();

// True when both texts have the same "%s"/"%d" specifiers in the same order ("%%" is a percent
// sign, not a specifier).
[[nodiscard]] bool SameFormatSpecifiers(std::string_view first, std::string_view second);

// One argument of FormatText: a text or a whole number.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}          // NOLINT(google-explicit-constructor)
  FormatArg(const std::string& text) : text_(text) {}        // NOLINT(google-explicit-constructor)
  FormatArg(const char* text) : text_(text) {}               // NOLINT(google-explicit-constructor)
  FormatArg(int number) : text_(std::to_string(number)) {}   // NOLINT(google-explicit-constructor)
  FormatArg(long number) : text_(std::to_string(number)) {}  // NOLINT(google-explicit-constructor)
  FormatArg(long long number)                                // NOLINT(google-explicit-constructor)
      : text_(std::to_string(number)) {}
  FormatArg(unsigned long number)  // NOLINT(google-explicit-constructor)
      : text_(std::to_string(number)) {}
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Fills the "%s" and "%d" of a format from the arguments in order; "%%" becomes "%". A
// specifier without an argument stays as written, and the arguments never become specifiers.
[[nodiscard]] std::string FormatText(std::string_view format,
                                     std::initializer_list<FormatArg> args);
[[nodiscard]] std::string FormatText(std::string_view format, std::span<const std::string> args);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_NAMED_TEXTS_H_
