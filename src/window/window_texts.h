#ifndef TRIMWELL_WINDOW_WINDOW_TEXTS_H_
#define TRIMWELL_WINDOW_WINDOW_TEXTS_H_

#include <QString>

namespace trimwell {

// A translatable text of the window: its identifier in the catalogues and its English text.
struct NamedText {
  const char* id;
  const char* text;
};

// The text to show. Until a catalogue is installed this is the English text.
[[nodiscard]] inline QString Tr(const NamedText& named) { return QString::fromUtf8(named.text); }

namespace texts {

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

}  // namespace texts

// Fills the first "%s" of a format.
[[nodiscard]] inline QString FormatText(const QString& format, const QString& argument) {
  QString result = format;
  const qsizetype at = result.indexOf(QLatin1String("%s"));
  if (at >= 0) result.replace(at, 2, argument);
  return result;
}

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_WINDOW_TEXTS_H_
