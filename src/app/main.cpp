#include <QApplication>
#include <QStringList>

#include "settings/config_path.h"
#include "settings/devo7_config.h"
#include "window/qt_editor_dialogs.h"
#include "window/qt_user_dialogs.h"
#include "window/tfrm_devo7_model.h"

int main(int argc, char* argv[]) {
  // The settings exist before any window and outlive it.
  trimwell::TDevo7Config config =
      trimwell::TDevo7Config::Open(trimwell::DefaultConfigFilePath(argc > 0 ? argv[0] : ""));

  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();

  trimwell::QtUserDialogs dialogs;
  trimwell::QtEditorDialogs editor_dialogs;
  trimwell::TfrmDevo7Model window(config, dialogs, editor_dialogs, arguments);
  dialogs.SetParent(&window);
  editor_dialogs.SetParent(&window);
  window.show();
  return QApplication::exec();
}
