#ifndef TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
#define TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_

#include <QStringList>
#include <memory>
#include <string>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "settings/devo7_config.h"
#include "support/temp_dir.h"
#include "window/scripted_user_dialogs.h"
#include "window/tfrm_devo7_model.h"

namespace trimwell::testing {

// A record as this program writes it: defaults of the model type, the given name and trim
// step, and a valid checksum.
inline ModelRecord MakeRecord(ModelType model_type, const char* name, int elevator_trim_step = 4) {
  ModelRecord record{};
  InitRecord(record, model_type);
  SetValueAt(record, kNameOffset, FieldValue{name});
  record[12] = static_cast<std::uint8_t>(elevator_trim_step);
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

inline QString WriteModel(const std::filesystem::path& path, const ModelRecord& record) {
  WriteBytes(path, record);
  return QString::fromStdString(path.string());
}

// A shown main window with its own settings file in a fresh folder, answering its dialogs from
// a script.
struct WindowFixture {
  explicit WindowFixture(const QStringList& arguments = {}, const std::string& settings = {})
      : config(folder / "trimwell.cfg", settings) {
    window = std::make_unique<TfrmDevo7Model>(config, dialogs, arguments);
    window->show();
  }

  [[nodiscard]] QString Path(const char* name) const {
    return QString::fromStdString((folder / name).string());
  }

  TempDir folder;
  TDevo7Config config;
  ScriptedUserDialogs dialogs;
  std::unique_ptr<TfrmDevo7Model> window;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
