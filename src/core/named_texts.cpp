// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/named_texts.h"

#include <array>
#include <cstddef>
#include <vector>

#ifndef TRIMWELL_VERSION
#error "TRIMWELL_VERSION comes from the project version of the build"
#endif

namespace trimwell {
namespace {

using enum TextId;

// Holds one row per TextId, at the index of its enumerator: the id, the identifier that a
// translation lookup is given, and the English text. The English text is the fallback, and it is
// also the reference whose "%s" and "%d" specifiers a translation must repeat in the same order.
// In these texts "%%" stands for a literal percent sign, which FormatText turns back into one.
constexpr std::array kTable{
    NamedTextEntry{kPgmCaption, "frmmodel.pgm_caption", "Trimwell V %s"},
    NamedTextEntry{kExitCaption, "frmmodel.dlg_exit_caption", "Exit Program"},
    NamedTextEntry{kExitMessage, "frmmodel.dlg_exit_message", "Discard changes and exit program?"},
    NamedTextEntry{kLoadCaption, "frmmodel.dlg_load_caption", "Load data"},
    NamedTextEntry{kLoadMessage, "frmmodel.dlg_load_message", "Discard changes and load new data?"},
    NamedTextEntry{kReloadCaption, "frmmodel.dlg_reload_caption", "Reload data"},
    NamedTextEntry{kReloadMessage, "frmmodel.dlg_reload_message",
                   "Discard changes and reload data?"},
    NamedTextEntry{kSetDefaultsCaption, "frmmodel.dlg_setdefaults_caption", "Set default values"},
    NamedTextEntry{kSetDefaultsMessage, "frmmodel.dlg_setdefaults_message",
                   "Discard changes and reset to default values?"},
    NamedTextEntry{kSaveCaption, "frmmodel.dlg_save_caption", "Save"},
    NamedTextEntry{kSaveMessage, "frmmodel.dlg_save_message", "Save changes?"},
    NamedTextEntry{kStatModified, "frmmodel.stat_modified", "modified"},
    NamedTextEntry{kLoadErrorCaption, "frmmodel.dlg_loaderror_caption", "Error loading data"},
    NamedTextEntry{kFileNotFound, "frmmodel.dlg_loaderror_filenotfounderror_message",
                   "File not found: \"%s\""},
    NamedTextEntry{kFileSizeError, "frmmodel.dlg_loaderror_filesizeerror_message",
                   "File size error"},
    NamedTextEntry{kFileMagicError, "frmmodel.dlg_loaderror_filesignatureerror_message",
                   "File magic error"},
    NamedTextEntry{kFileChecksumError, "frmmodel.dlg_loaderror_checksumerror_message",
                   "File checksum error"},
    NamedTextEntry{kSaveErrorCaption, "frmmodel.dlg_saveerror_caption", "Error saving data"},
    NamedTextEntry{kChangeLanguageCaption, "frmmodel.dlg_changelanguage_caption",
                   "Change language"},
    NamedTextEntry{kChangeLanguageMessage, "frmmodel.dlg_changelanguage_message",
                   "Language change will take effect at the next program start"},
    NamedTextEntry{kAboutCaption, "frmmodel.dlg_about_caption", "About"},
    NamedTextEntry{kAboutMessage, "frmmodel.dlg_about_message",
                   "Trimwell V %s\n\nAn editor for the model memory of the Devo 7 transmitter.\n"
                   "Use it at your own risk: check every model on the transmitter before you fly."},
    NamedTextEntry{kCptAllModes, "frmmodel.cpt_allmodes", "All modes"},
    NamedTextEntry{kHintRange, "frmmodel.hint_range", "Range: %s"},
    NamedTextEntry{kStatOutOfRange, "frmmodel.stat_outofrange",
                   "Values outside the editor's ranges in this model: %s; saving brings them into "
                   "range."},
    NamedTextEntry{kTakeValuesFrom, "frmmodel.mi_take_values_from", "Take values from %s"},
    NamedTextEntry{kTakeValuesCaption, "frmmodel.dlg_take_values_caption", "Take values"},
    NamedTextEntry{kTakeValuesNotTaken, "frmmodel.dlg_take_values_nottaken_message",
                   "These values of %s were not taken:\n%s"},
    NamedTextEntry{kTransferErrorCaption, "frmup02.dlg_transfererror_caption", "Transfer error"},
    NamedTextEntry{kTransferChecksumError, "frmup02.dlg_transfererror_checksumerror_message",
                   "Data checksum error"},
    NamedTextEntry{kTransferMagicError, "frmup02.dlg_transfererror_magicerror_message",
                   "Data magic error"},
    NamedTextEntry{kDownloadCaption, "frmup02.dlg_download_caption", "Download data"},
    NamedTextEntry{kDownloadMessage, "frmup02.dlg_download_message",
                   "Discard changes and download data?"},
    NamedTextEntry{kUploadCaption, "frmup02.dlg_upload_caption", "Upload data"},
    NamedTextEntry{kUploadMessage, "frmup02.dlg_upload_message",
                   "Upload and overwrite model data #%d?"},
    NamedTextEntry{kModelItem, "frmup02.fmt_model_item", "%d : %s"},
    NamedTextEntry{kModelDefaultName, "frmup02.fmt_model_default_name", "MOD %d"},
    NamedTextEntry{kStatConnecting, "frmup02.stat_connecting", "Connecting to %s..."},
    NamedTextEntry{kStatReadingInfo, "frmup02.stat_reading_info", "Reading information..."},
    NamedTextEntry{kStatReadingSlot, "frmup02.stat_reading_slot",
                   "Reading slot %d of %d, block %d of %d"},
    NamedTextEntry{kStatWritingSlot, "frmup02.stat_writing_slot",
                   "Writing slot %d of %d, block %d of %d"},
    NamedTextEntry{kStatCancelling, "frmup02.stat_cancelling",
                   "Cancelling after the block in flight..."},
    NamedTextEntry{kBackupFolderCaption, "frmup02.dlg_backupfolder_caption",
                   "Back up all slots into folder"},
    NamedTextEntry{kBackupOverwriteCaption, "frmup02.dlg_backupoverwrite_caption", "Back up all"},
    NamedTextEntry{kBackupOverwriteMessage, "frmup02.dlg_backupoverwrite_message",
                   "The folder %s holds a backup already. Replace its files?"},
    NamedTextEntry{kBackupDoneCaption, "frmup02.dlg_backupdone_caption", "Back up all"},
    NamedTextEntry{kRestoreFolderCaption, "frmup02.dlg_restorefolder_caption",
                   "Restore slots from folder"},
    NamedTextEntry{kRestoreNoFiles, "frmup02.dlg_restore_nofiles_message",
                   "%s holds no slot files (slot01.bin .. slot15.bin)"},
    NamedTextEntry{kRestoreChooseCaption, "frmup02.dlg_restorechoose_caption", "Restore"},
    NamedTextEntry{kRestoreChooseMessage, "frmup02.dlg_restorechoose_message",
                   "Slots to write to the transmitter:"},
    NamedTextEntry{kRestoreCaption, "frmup02.dlg_restore_caption", "Restore data"},
    NamedTextEntry{kRestoreMessage, "frmup02.dlg_restore_message",
                   "Upload and overwrite model data %s?"},
    NamedTextEntry{kRestoreDoneCaption, "frmup02.dlg_restoredone_caption", "Restore"},
    NamedTextEntry{kSummarySaved, "frmup02.msg_summary_saved", "Saved in %s:"},
    NamedTextEntry{kSummaryWritten, "frmup02.msg_summary_written", "Written to the transmitter:"},
    NamedTextEntry{kSummaryNothing, "frmup02.msg_summary_nothing", "nothing"},
    NamedTextEntry{kSummaryFailed, "frmup02.msg_summary_failed", "Failed:"},
    NamedTextEntry{kSummarySlotError, "frmup02.fmt_slot_error", "slot %d: %s"},
    NamedTextEntry{kSummaryCancelled, "frmup02.msg_summary_cancelled",
                   "Cancelled: the remaining slots were left alone."},
    NamedTextEntry{kStatCancellingAfterSlot, "frmup02.stat_cancelling_after_slot",
                   "Cancelling after slot %d..."},
    NamedTextEntry{kStatCancellingBeforeWrite, "frmup02.stat_cancelling_before_write",
                   "Cancelling before anything is written..."},
    NamedTextEntry{kStatNamesRead, "frmup02.stat_names_read", "Read %d names"},
    NamedTextEntry{kStatSlotRead, "frmup02.stat_slot_read", "Slot %d read"},
    NamedTextEntry{kStatSlotWritten, "frmup02.stat_slot_written", "Slot %d written"},
    NamedTextEntry{kStatSlotFailed, "frmup02.stat_slot_failed", "Slot %d: %s"},
    NamedTextEntry{kStatSlotIncomplete, "frmup02.stat_slot_incomplete",
                   "Slot %d may be incomplete: %s"},
    NamedTextEntry{kStatSlotsSaved, "frmup02.stat_slots_saved", "%d of %d slots saved"},
    NamedTextEntry{kStatSlotsWritten, "frmup02.stat_slots_written", "%d of %d slots written"},
    NamedTextEntry{kReportTitle, "frmreport.title", "Model report"},
    NamedTextEntry{kReportTitleNamed, "frmreport.title_named", "Model report: %s"},
    NamedTextEntry{kReportFile, "frmreport.file", "File"},
    NamedTextEntry{kReportNotSaved, "frmreport.not_saved", "(not saved)"},
    NamedTextEntry{kReportModelName, "frmreport.model_name", "Model name"},
    NamedTextEntry{kReportModelType, "frmreport.model_type", "Model type"},
    NamedTextEntry{kReportDate, "frmreport.date", "Date"},
    NamedTextEntry{kReportYes, "frmreport.yes", "Yes"},
    NamedTextEntry{kReportNo, "frmreport.no", "No"},
    NamedTextEntry{kReportStored, "frmreport.stored", "%s (stored: %s)"},
    NamedTextEntry{kCurvePointTip, "tfmcurve.hint_point", "%s: %s"},
    NamedTextEntry{kCurveInterpolatedPointTip, "tfmcurve.hint_point_interpolated",
                   "%s: %s, interpolated; check %s to drag it"},
    NamedTextEntry{kErrCannotOpenPort, "up02.err_cannotopenport", "Cannot open port %s"},
    NamedTextEntry{kErrNoDevoHardware, "up02.err_nodevohardware", "Not connected to deVention"},
    NamedTextEntry{kErrTimeout, "up02.err_timeout", "Timeout reading data"},
    NamedTextEntry{kErrPacketId, "up02.err_packetiderror", "Invalid packet id"},
    NamedTextEntry{kErrPacketCrc, "up02.err_packetcrcerror", "Packet CRC error"},
    NamedTextEntry{kErrBufferTooSmall, "up02.err_buffertoosmall", "Buffer too small"},
    NamedTextEntry{kErrInvalidSlot, "up02.err_invalidslot", "Invalid model slot %d"},
    NamedTextEntry{kErrInvalidSize, "up02.err_invalidsize", "Invalid model size %d"},
    NamedTextEntry{kErrCancelled, "up02.err_cancelled", "Transfer cancelled"},
    NamedTextEntry{kFindCaption, "frmfind.caption", "Find field"},
    NamedTextEntry{kFindBoxName, "frmfind.box_name", "Words to find"},
    NamedTextEntry{kFindBoxPlaceholder, "frmfind.box_placeholder",
                   "Words of a field's name or place"},
    NamedTextEntry{kFindListName, "frmfind.list_name", "Matching fields"},
    NamedTextEntry{kFindColumnField, "frmfind.column_field", "Field"},
    NamedTextEntry{kFindColumnPlace, "frmfind.column_place", "Place"},
    NamedTextEntry{kFindColumnValue, "frmfind.column_value", "Value"},
    NamedTextEntry{kFindUnavailable, "frmfind.unavailable",
                   "Not available with the present settings"},
    NamedTextEntry{kFindNoMatch, "frmfind.no_match", "No field matches"},
    NamedTextEntry{kLibraryCaption, "frmlibrary.caption", "Transmitter library"},
    NamedTextEntry{kLibraryMenu, "frmlibrary.menu", "&Library"},
    NamedTextEntry{kLibraryTransmitterMenu, "frmlibrary.transmitter_menu", "&Transmitter"},
    NamedTextEntry{kLibraryOpen, "frmlibrary.open", "&Open in editor"},
    NamedTextEntry{kLibraryCompareEditor, "frmlibrary.compare_editor", "Compare with &editor"},
    NamedTextEntry{kLibraryCompareSlots, "frmlibrary.compare_slots", "Compare &selected slots"},
    NamedTextEntry{kLibraryPutEditor, "frmlibrary.put_editor", "Pu&t editor's model here"},
    NamedTextEntry{kLibraryCopy, "frmlibrary.copy", "&Copy slot"},
    NamedTextEntry{kLibraryPaste, "frmlibrary.paste", "&Paste onto slot"},
    NamedTextEntry{kLibraryMoveUp, "frmlibrary.move_up", "Mo&ve up"},
    NamedTextEntry{kLibraryMoveDown, "frmlibrary.move_down", "Move do&wn"},
    NamedTextEntry{kLibraryUndo, "frmlibrary.undo", "&Undo"},
    NamedTextEntry{kLibraryRedo, "frmlibrary.redo", "&Redo"},
    NamedTextEntry{kLibraryChooseFolder, "frmlibrary.choose_folder", "Choose &folder..."},
    NamedTextEntry{kLibraryHistory, "frmlibrary.history", "&History..."},
    NamedTextEntry{kLibraryClose, "frmlibrary.close", "C&lose"},
    NamedTextEntry{kLibraryRead, "frmlibrary.read", "&Read transmitter"},
    NamedTextEntry{kLibraryWrite, "frmlibrary.write", "&Write changes"},
    NamedTextEntry{kLibraryPull, "frmlibrary.pull", "&Pull from transmitter"},
    NamedTextEntry{kLibraryCancel, "frmlibrary.cancel", "Cancel"},
    NamedTextEntry{kLibraryPort, "frmlibrary.port", "Port"},
    NamedTextEntry{kLibraryColumnSlot, "frmlibrary.column_slot", "Slot"},
    NamedTextEntry{kLibraryColumnName, "frmlibrary.column_name", "Name"},
    NamedTextEntry{kLibraryColumnType, "frmlibrary.column_type", "Type"},
    NamedTextEntry{kLibraryColumnTransmitter, "frmlibrary.column_transmitter", "Transmitter"},
    NamedTextEntry{kLibraryColumnState, "frmlibrary.column_state", "State"},
    NamedTextEntry{kLibraryStateSame, "frmlibrary.state_same", "same"},
    NamedTextEntry{kLibraryStateDiffers, "frmlibrary.state_differs", "differs"},
    NamedTextEntry{kLibraryStateMissing, "frmlibrary.state_missing", "missing"},
    NamedTextEntry{kLibraryDamaged, "frmlibrary.damaged", "damaged"},
    NamedTextEntry{kLibraryTableName, "frmlibrary.table_name", "Slots of the library folder"},
    NamedTextEntry{kLibraryFolderCaption, "frmlibrary.folder_caption", "Library folder"},
    NamedTextEntry{kLibraryMakeFolder, "frmlibrary.make_folder",
                   "The folder %s does not exist. Make it?"},
    NamedTextEntry{kLibraryWriteQuestion, "frmlibrary.write_question",
                   "Write these slots to the transmitter?\n%s"},
    NamedTextEntry{kLibraryPullQuestion, "frmlibrary.pull_question",
                   "Take these slots from the transmitter into the folder?\n%s"},
    NamedTextEntry{kLibraryNothingToWrite, "frmlibrary.nothing_to_write",
                   "Nothing to write: no slot of the folder differs from the transmitter."},
    NamedTextEntry{kLibraryNothingToPull, "frmlibrary.nothing_to_pull",
                   "Nothing to take: no slot of the transmitter differs from the folder."},
    NamedTextEntry{kLibraryReadFirst, "frmlibrary.read_first", "Read the transmitter first."},
    NamedTextEntry{kLibraryStatusRead, "frmlibrary.status_read",
                   "Transmitter read: %d slots differ, %d have no file in the folder"},
    NamedTextEntry{kLibraryStatusWritten, "frmlibrary.status_written", "Written: %s"},
    NamedTextEntry{kLibraryStopped, "frmlibrary.stopped", "Written: %s. Not written: %s.\n%s"},
    NamedTextEntry{kLibraryNothing, "frmlibrary.nothing", "nothing"},
    NamedTextEntry{kLibraryUndoMove, "frmlibrary.undo_move", "Swap slots %d and %d"},
    NamedTextEntry{kLibraryUndoCopy, "frmlibrary.undo_copy", "Copy slot %d to slot %d"},
    NamedTextEntry{kLibraryUndoPut, "frmlibrary.undo_put", "Put a model into slot %d"},
    NamedTextEntry{kLibraryUndoPull, "frmlibrary.undo_pull", "Pull from the transmitter"},
    NamedTextEntry{kLibraryUndoRestore, "frmlibrary.undo_restore", "Restore slot %d"},
    NamedTextEntry{kLibraryHistoryColumnDate, "frmlibrary.history_date", "Replaced"},
    NamedTextEntry{kLibraryRestore, "frmlibrary.restore", "&Restore into the folder"},
    NamedTextEntry{kLibraryHistoryEmpty, "frmlibrary.history_empty",
                   "Nothing has been replaced yet."},
    NamedTextEntry{kLibraryReplaceLine, "frmlibrary.replace_line", "Slot %d: %s replaces %s"},
    NamedTextEntry{kLibraryNewLine, "frmlibrary.new_line", "Slot %d: %s"},
};

// This is checked at compile time so that Text and TextIdentifier can index kTable by the
// enumerator's value. Row i must carry the id whose value is i, so a new TextId needs its row at
// the same place in the table, or the build stops at the static_assert below.
constexpr bool TableInOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    if (static_cast<std::size_t>(kTable[i].text_id) != i) return false;
  }
  // Even with every row in its place, a table shorter or longer than kCount would leave ids
  // without rows or rows beyond the enumeration.
  return kTable.size() == static_cast<std::size_t>(kCount);
}
static_assert(TableInOrder(), "one row per TextId, in the order of the enumeration");

// Holds the texts in use, one per row, in the order of kTable. The function-local static is built
// once, on first use, with the English texts, so Text works before or without any translation.
// TranslateNamedTexts and ResetNamedTexts overwrite its entries in place.
std::array<std::string, kTable.size()>& CurrentTexts() {
  static std::array<std::string, kTable.size()> texts = [] {
    std::array<std::string, kTable.size()> english;
    // Each entry starts as its row's English text, the same text that ResetNamedTexts puts back.
    for (std::size_t i = 0; i < kTable.size(); ++i) english[i] = std::string(kTable[i].english);
    return english;
  }();
  return texts;
}

// The specifiers of a format in order: 's' or 'd' for each "%s" and "%d".
std::string Specifiers(std::string_view format) {
  std::string found;
  // Looks at two characters from each '%': a following 's' or 'd' is recorded, and any other
  // character is skipped without being recorded. For "100%% of %d, %s" the first '%' consumes the
  // second, and the result is "ds". A '%' as the last character is never looked at, because the
  // loop needs a character after it.
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    const char next = format[i + 1];
    if (next == 's' || next == 'd') found += next;
    ++i;  // "%%" and the specifier letter are consumed
  }
  return found;
}

}  // namespace

// Returns the whole table in TextId order. The span views the constant namespace-scope array, so
// it stays valid for the life of the program.
std::span<const NamedTextEntry> NamedTextTable() { return kTable; }

// Returns the current text, English or translated, using the enumerator's value as the index that
// TableInOrder guarantees. The reference points into the shared array, so a later
// TranslateNamedTexts or ResetNamedTexts changes what it shows; a caller that needs the old text
// must copy it.
const std::string& Text(TextId id) { return CurrentTexts()[static_cast<std::size_t>(id)]; }

// The identifier is fixed in the table and does not change with translation.
std::string_view TextIdentifier(TextId id) {
  return kTable[static_cast<std::size_t>(id)].identifier;
}

// The version comes from the build's TRIMWELL_VERSION macro; the #error at the top stops
// compilation when the macro is not defined.
std::string_view ProgramVersion() { return TRIMWELL_VERSION; }

// Replaces every current text in table order, calling the lookup once per row with the row's
// identifier and English text. A translation is kept only when it is present, non-empty and has
// the same specifiers in the same order as the English. Otherwise the English is put back, so a
// row translated by an earlier call reverts when the new lookup has nothing for it.
void TranslateNamedTexts(const TextLookup& lookup) {
  auto& texts = CurrentTexts();
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    const std::optional<std::string> translated = lookup(kTable[i].identifier, kTable[i].english);
    // For the English "Slot %d: %s", a translation "%s: Slot %d" gives the specifiers "sd" against
    // "ds" and is refused. A translation that drops a "%s" is refused too. FormatText fills
    // specifiers strictly in order, so either would put arguments in the wrong place or leave one
    // out.
    texts[i] =
        translated && !translated->empty() && SameFormatSpecifiers(*translated, kTable[i].english)
            ? *translated
            : std::string(kTable[i].english);
  }
}

// A lookup that never finds anything makes TranslateNamedTexts put back every English text.
void ResetNamedTexts() {
  TranslateNamedTexts([](std::string_view, std::string_view) { return std::nullopt; });
}

// Compares only the sequence of "%s" and "%d". Literal text, "%%" and other '%' pairs do not
// count, so "%d%%" and "%d" both give "d" and match.
bool SameFormatSpecifiers(std::string_view first, std::string_view second) {
  return Specifiers(first) == Specifiers(second);
}

// Takes each argument's text() once, in order, into owned strings, and the span overload below
// does the work. As a result, "%d" and "%s" both insert the argument's text as it is.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const FormatArg& arg : args) texts.push_back(arg.text());
  return FormatText(format, std::span<const std::string>(texts));
}

// Fills each "%s" or "%d" with the next argument in order and turns "%%" into "%". For "Slot %d:
// %s" with "3" and "Empty", the result is "Slot 3: Empty". Arguments left over after the last
// specifier are ignored.
std::string FormatText(std::string_view format, std::span<const std::string> args) {
  std::string result;
  // The format's length is only a first guess at the size of the result; the string grows as
  // needed.
  result.reserve(format.size());
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A '%' as the last character has nothing after it and is copied as it stands.
    if (c != '%' || i + 1 == format.size()) {
      result += c;
      continue;
    }
    const char spec = format[i + 1];
    if (spec == '%') {
      // The second '%' is skipped, so "%%%s" gives a percent sign followed by the first argument.
      result += '%';
      ++i;
    } else if ((spec == 's' || spec == 'd') && next != args.end()) {
      result += *next;
      ++next;
      // Skips the specifier letter so that it is not copied after the argument.
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace trimwell
