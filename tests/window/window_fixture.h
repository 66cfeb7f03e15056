#ifndef TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
#define TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_

#include <QStringList>
#include <memory>
#include <string>

#include "settings/devo7_config.h"
#include "support/temp_dir.h"
#include "window/scripted_user_dialogs.h"
#include "window/tfrm_devo7_model.h"

namespace trimwell::testing {

// A shown main window with its own settings file in a fresh folder, answering its dialogs from
// a script.
struct WindowFixture {
  explicit WindowFixture(const QStringList& arguments = {}, const std::string& settings = {})
      : config(folder / "trimwell.cfg", settings) {
    window = std::make_unique<TfrmDevo7Model>(config, dialogs, arguments);
    window->show();
  }

  [[nodiscard]] std::string FilePath(const char* name) const { return (folder / name).string(); }

  TempDir folder;
  TDevo7Config config;
  ScriptedUserDialogs dialogs;
  std::unique_ptr<TfrmDevo7Model> window;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
