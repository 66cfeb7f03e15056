/*
 * Pairs each translatable text of the main window and its transfer dialog with the key a catalogue
 * would look it up by. Tr turns a pair into the text to show, and FormatText puts one argument
 * into a text's first "%s". Tr reads only the English text, so every caller shows English whatever
 * catalogue key it passes. The texts hold three kinds of placeholder ("%s", "%d" and the numbered
 * "%1".."%4"), and only "%s" is handled here.
 */
#ifndef TRIMWELL_WINDOW_WINDOW_TEXTS_H_
#define TRIMWELL_WINDOW_WINDOW_TEXTS_H_

#include <QString>

namespace trimwell {

// A translatable text of the window: its identifier in the catalogues and its English text.
struct NamedText {
  // The catalogue key. Tr never reads it, so changing a key changes nothing on screen until a
  // catalogue lookup is added.
  const char* id;
  // Decoded as UTF-8 by Tr, so non-ASCII English text must be stored as UTF-8 bytes.
  const char* text;
};

// The text to show. Until a catalogue is installed this is the English text.
[[nodiscard]] inline QString Tr(const NamedText& named) { return QString::fromUtf8(named.text); }

namespace texts {

// Passing this through Tr and then FormatText with a version string v gives "Trimwell V " followed
// by v.
inline constexpr NamedText kPgmCaption{"frmmodel.pgm_caption", "Trimwell V %s"};
inline constexpr NamedText kExitCaption{"frmmodel.dlg_exit_caption", "Exit Program"};
inline constexpr NamedText kExitMessage{"frmmodel.dlg_exit_message",
                                        "Discard changes and exit program?"};
inline constexpr NamedText kSetDefaultsCaption{"frmmodel.dlg_setdefaults_caption",
                                               "Set default values"};
inline constexpr NamedText kSetDefaultsMessage{"frmmodel.dlg_setdefaults_message",
                                               "Discard changes and reset to default values?"};
inline constexpr NamedText kStatModified{"frmmodel.stat_modified", "modified"};
inline constexpr NamedText kAboutCaption{"frmmodel.dlg_about_caption", "About"};
// The version here is literal text, not a placeholder, so it does not follow the argument given to
// the program caption.
inline constexpr NamedText kAboutMessage{
    "frmmodel.dlg_about_message",
    "Trimwell V 0.53\n\nAn editor for the model memory of the Devo 7 transmitter.\n"
    "Use it at your own risk: check every model on the transmitter before you fly."};
inline constexpr NamedText kLoadCaption{"frmmodel.dlg_load_caption", "Load data"};
inline constexpr NamedText kLoadMessage{"frmmodel.dlg_load_message",
                                        "Discard changes and load new data?"};
inline constexpr NamedText kReloadCaption{"frmmodel.dlg_reload_caption", "Reload data"};
inline constexpr NamedText kReloadMessage{"frmmodel.dlg_reload_message",
                                          "Discard changes and reload data?"};
inline constexpr NamedText kSaveCaption{"frmmodel.dlg_save_caption", "Save"};
inline constexpr NamedText kSaveMessage{"frmmodel.dlg_save_message", "Save changes?"};
inline constexpr NamedText kLoadErrorCaption{"frmmodel.dlg_loaderror_caption",
                                             "Error loading data"};
// The quotes around "%s" are part of the text, so the path FormatText puts in shows quoted.
inline constexpr NamedText kFileNotFound{"frmmodel.dlg_loaderror_filenotfounderror_message",
                                         "File not found: \"%s\""};
inline constexpr NamedText kFileSizeError{"frmmodel.dlg_loaderror_filesizeerror_message",
                                          "File size error"};
inline constexpr NamedText kFileMagicError{"frmmodel.dlg_loaderror_filesignatureerror_message",
                                           "File magic error"};
inline constexpr NamedText kFileChecksumError{"frmmodel.dlg_loaderror_checksumerror_message",
                                              "File checksum error"};
inline constexpr NamedText kSaveErrorCaption{"frmmodel.dlg_saveerror_caption", "Error saving data"};
inline constexpr NamedText kHintRange{"frmmodel.hint_range", "Range: %s"};

// The transfer dialog's design texts.
inline constexpr NamedText kTransferCaption{"TFRMDEVO7TRANSFER.CAPTION", "Devo7 Transfer"};
inline constexpr NamedText kTransferPortLabel{"TFRMDEVO7TRANSFER.LABEL1.CAPTION", "Port"};
inline constexpr NamedText kTransferGetModels{"TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION",
                                              "Read model names"};
inline constexpr NamedText kTransferInfoLabel{"TFRMDEVO7TRANSFER.LABEL2.CAPTION", "Info"};
// The spaces at both ends are part of the caption and reach the screen unchanged.
inline constexpr NamedText kTransferModels{"TFRMDEVO7TRANSFER.RGMODELS.CAPTION", " select Model "};
inline constexpr NamedText kTransferDownload{"TFRMDEVO7TRANSFER.BTNDOWNLOAD.CAPTION", "Download"};
inline constexpr NamedText kTransferUpload{"TFRMDEVO7TRANSFER.BTNUPLOAD.CAPTION", "Upload"};
inline constexpr NamedText kTransferBackup{"TFRMDEVO7TRANSFER.BTNBACKUP.CAPTION", "Back up all..."};
inline constexpr NamedText kTransferRestore{"TFRMDEVO7TRANSFER.BTNRESTORE.CAPTION", "Restore..."};

// The transfer dialog's messages.
inline constexpr NamedText kTransferErrorCaption{"frmup02.dlg_transfererror_caption",
                                                 "Transfer error"};
inline constexpr NamedText kTransferChecksumError{"frmup02.dlg_transfererror_checksumerror_message",
                                                  "Data checksum error"};
inline constexpr NamedText kTransferMagicError{"frmup02.dlg_transfererror_magicerror_message",
                                               "Data magic error"};
inline constexpr NamedText kDownloadCaption{"frmup02.dlg_download_caption", "Download data"};
inline constexpr NamedText kDownloadMessage{"frmup02.dlg_download_message",
                                            "Discard changes and download data?"};
inline constexpr NamedText kUploadCaption{"frmup02.dlg_upload_caption", "Upload data"};
// "%d" is not a "%s", so FormatText leaves it as it stands; the number must be put in some other
// way.
inline constexpr NamedText kUploadMessage{"frmup02.dlg_upload_message",
                                          "Upload and overwrite model data #%d?"};
// Holds "%d" and "%s": FormatText fills only the "%s", which gives "%d : name" with the "%d" still
// in place.
inline constexpr NamedText kModelItem{"frmup02.fmt_model_item", "%d : %s"};
inline constexpr NamedText kModelDefaultName{"frmup02.fmt_model_default_name", "MOD %d"};

// Progress of a transfer in the dialog's status line.
inline constexpr NamedText kStatConnecting{"frmup02.stat_connecting", "Connecting to %s..."};
inline constexpr NamedText kStatReadingInfo{"frmup02.stat_reading_info", "Reading information..."};
// The numbered placeholders follow QString::arg's form, "%1" to "%4", and FormatText does not
// touch them.
inline constexpr NamedText kStatReadingSlot{"frmup02.stat_reading_slot",
                                            "Reading slot %1 of %2, block %3 of %4"};
inline constexpr NamedText kStatWritingSlot{"frmup02.stat_writing_slot",
                                            "Writing slot %1 of %2, block %3 of %4"};
inline constexpr NamedText kStatCancelling{"frmup02.stat_cancelling",
                                           "Cancelling after the block in flight..."};

// Backup and restore.
inline constexpr NamedText kBackupFolderCaption{"frmup02.dlg_backupfolder_caption",
                                                "Back up all slots into folder"};
inline constexpr NamedText kBackupOverwriteCaption{"frmup02.dlg_backupoverwrite_caption",
                                                   "Back up all"};
inline constexpr NamedText kBackupOverwriteMessage{
    "frmup02.dlg_backupoverwrite_message",
    "The folder %s holds a backup already. Replace its files?"};
inline constexpr NamedText kBackupDoneCaption{"frmup02.dlg_backupdone_caption", "Back up all"};
inline constexpr NamedText kRestoreFolderCaption{"frmup02.dlg_restorefolder_caption",
                                                 "Restore slots from folder"};
// The file names in brackets are fixed text, so a change to how slot files are named must be made
// here as well.
inline constexpr NamedText kRestoreNoFiles{"frmup02.dlg_restore_nofiles_message",
                                           "%s holds no slot files (slot01.bin .. slot15.bin)"};
inline constexpr NamedText kRestoreChooseCaption{"frmup02.dlg_restorechoose_caption", "Restore"};
inline constexpr NamedText kRestoreChooseMessage{"frmup02.dlg_restorechoose_message",
                                                 "Slots to write to the transmitter:"};
inline constexpr NamedText kRestoreCaption{"frmup02.dlg_restore_caption", "Restore data"};
inline constexpr NamedText kRestoreMessage{"frmup02.dlg_restore_message",
                                           "Upload and overwrite model data %s?"};
inline constexpr NamedText kRestoreDoneCaption{"frmup02.dlg_restoredone_caption", "Restore"};
inline constexpr NamedText kSummarySaved{"frmup02.msg_summary_saved", "Saved in %s:"};
inline constexpr NamedText kSummaryWritten{"frmup02.msg_summary_written",
                                           "Written to the transmitter:"};
inline constexpr NamedText kSummaryNothing{"frmup02.msg_summary_nothing", "nothing"};
inline constexpr NamedText kSummaryFailed{"frmup02.msg_summary_failed", "Failed:"};
// Numbered like the status texts, so FormatText does not fill this one either.
inline constexpr NamedText kSummarySlotError{"frmup02.fmt_slot_error", "slot %1: %2"};
inline constexpr NamedText kSummaryCancelled{"frmup02.msg_summary_cancelled",
                                             "Cancelled: the remaining slots were left alone."};

}  // namespace texts

// Fills the first "%s" of a format.
[[nodiscard]] inline QString FormatText(const QString& format, const QString& argument) {
  // Works on a copy, so the caller's format stays unchanged.
  QString result = format;
  // indexOf finds only the first "%s" and returns -1 when there is none.
  const qsizetype at = result.indexOf(QLatin1String("%s"));
  // Replaces exactly the two characters of the placeholder. For kHintRange, "Range: %s" with
  // "0..100" gives "Range: 0..100". With no "%s" the format comes back unchanged. With "%s %s" and
  // "x" the result is "x %s". A "%s" inside the argument stays, because the text is not searched
  // again.
  if (at >= 0) result.replace(at, 2, argument);
  return result;
}

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_WINDOW_TEXTS_H_
