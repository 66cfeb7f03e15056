// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
#define TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_

#include <QByteArray>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "binding/control_binder.h"
#include "binding/page_set.h"
#include "binding/widget_controls.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/check_group.h"
#include "pages/radio_group.h"
#include "pages/rules/page_rules.h"
#include "settings/devo7_config.h"
#include "support/temp_dir.h"
#include "window/list_page.h"
#include "window/load_history_menu.h"
#include "window/scripted_editor_dialogs.h"
#include "window/scripted_user_dialogs.h"
#include "window/tfrm_devo7_model.h"

Q_DECLARE_METATYPE(trimwell::PageBuilding)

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

// A value the control can show, drawn at random.
inline FieldValue RandomValueFor(const QWidget* control, const FieldDescriptor& descriptor,
                                 std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  switch (ControlBinder::KindOf(control)) {
    case ControlKind::kFloatSpinEdit: {
      const auto* edit = static_cast<const QDoubleSpinBox*>(control);
      return pick(static_cast<int>(edit->minimum() * 2), static_cast<int>(edit->maximum() * 2)) /
             2.0;
    }
    case ControlKind::kSpinEdit: {
      const auto* edit = static_cast<const QSpinBox*>(control);
      return pick(edit->minimum(), edit->maximum());
    }
    case ControlKind::kCheckBox:
      return pick(0, 1);
    case ControlKind::kRadioGroup:
      return pick(0, static_cast<const RadioGroup*>(control)->ItemCount() - 1);
    case ControlKind::kComboBox:
      return pick(0, static_cast<const QComboBox*>(control)->count() - 1);
    case ControlKind::kCheckGroup:
      return pick(0, (1 << static_cast<const CheckGroup*>(control)->ItemCount()) - 1);
    case ControlKind::kEdit:
      if (descriptor.value_type == ValueType::DWord) return pick(0, 99999);
      {
        static constexpr char kNameChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+- ";
        std::string name;
        for (int i = pick(0, 5); i > 0; --i) name += kNameChars[pick(0, sizeof(kNameChars) - 2)];
        return name;
      }
    case ControlKind::kNone:
      break;
  }
  return 0;
}

// A value between the steps of a spin edit, where the field can hold it (a tenth of a second in
// an edit of whole seconds): the control shows it rounded to its step.
inline FieldValue OffStep(const QWidget* control, const FieldValue& on_step, std::mt19937& random) {
  double step = 0;
  double low = 0;
  double high = 0;
  if (const auto* edit = qobject_cast<const QDoubleSpinBox*>(control)) {
    step = edit->singleStep();
    low = edit->minimum();
    high = edit->maximum();
  } else if (const auto* edit = qobject_cast<const QSpinBox*>(control)) {
    step = edit->singleStep();
    low = edit->minimum();
    high = edit->maximum();
  } else {
    return on_step;
  }
  const double fraction = step * std::uniform_int_distribution<int>(1, 9)(random) / 10.0;
  const double value = on_step.ToNumber();
  if (value + fraction <= high) return value + fraction;
  return value - fraction >= low ? FieldValue{value - fraction} : on_step;
}

// A record of the model type whose every bound field holds a random value its control can show;
// with off_step, half the spin edits' values lie between their steps instead.
inline ModelRecord RecordWithRandomControlValues(const ControlBinder& binder, ModelType model_type,
                                                 unsigned seed, bool off_step = false) {
  std::mt19937 random(seed);
  ModelRecord record{};
  InitRecord(record, model_type);
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    const QWidget* control = binder.ControlByDescriptor()[i];
    // The model type stays what the record is made for.
    if (control == nullptr || !descriptor.AppliesTo(model_type) ||
        descriptor.offset == kModelTypeOffset) {
      continue;
    }
    FieldValue value = RandomValueFor(control, descriptor, random);
    if (off_step && std::uniform_int_distribution<int>(0, 1)(random) == 1) {
      value = OffStep(control, value, random);
    }
    SetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type, value);
  }
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

inline ModelRecord RecordWithRandomControlValues(const TfrmDevo7Model& window, ModelType model_type,
                                                 unsigned seed, bool off_step = false) {
  return RecordWithRandomControlValues(window.Pages().binder(), model_type, seed, off_step);
}

// The whole content of a file the test made, as bytes.
inline std::string ReadText(const QString& path) {
  std::ifstream stream(path.toStdString(), std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

inline QByteArray Hex(const ModelRecord& record) {
  return QByteArray(reinterpret_cast<const char*>(record.data()), record.size()).toHex(' ');
}

// The captions of a menu of numbered items (the load history, the comparisons to remove), each
// without its number ("&1 "); an item not numbered by its place keeps its whole caption.
inline QStringList NumberedItems(const QMenu& menu) {
  QStringList items;
  int number = 0;
  for (const QAction* item : menu.actions()) {
    const QString prefix = QStringLiteral("&%1 ").arg(++number);
    QString text = item->text();
    if (text.startsWith(prefix)) text.remove(0, prefix.size());
    items.append(text);
  }
  return items;
}

// The two ways a window builds its pages, as the global data of a test class
// (initTestCase_data): each test of the class then runs in both, since nothing a user does may
// depend on which pages exist.
inline void PageBuildingRows() {
  QTest::addColumn<PageBuilding>("building");
  QTest::newRow("all pages built") << PageBuilding::kAll;
  QTest::newRow("pages built when shown") << PageBuilding::kWhenShown;
}

// The page building of the global row the test runs in (PageBuildingRows).
inline PageBuilding RowBuilding() {
  QFETCH_GLOBAL(PageBuilding, building);
  return building;
}

// A shown main window with its own settings file in a fresh folder, answering its dialogs from
// a script.
struct WindowFixture {
  explicit WindowFixture(const QStringList& arguments = {}, const std::string& settings = {},
                         PageBuilding building = PageBuilding::kAll)
      : config(folder / "trimwell.cfg", settings) {
    window = std::make_unique<TfrmDevo7Model>(config, dialogs, editor_dialogs, arguments, nullptr,
                                              building);
    window->show();
  }
  explicit WindowFixture(PageBuilding building) : WindowFixture({}, {}, building) {}

  [[nodiscard]] QString Path(const char* name) const {
    return QString::fromStdString((folder / name).string());
  }

  TempDir folder;
  TDevo7Config config;
  ScriptedUserDialogs dialogs;
  ScriptedEditorDialogs editor_dialogs;
  std::unique_ptr<TfrmDevo7Model> window;
};

// The named control as its class; a missing control stops the test, since nothing after it
// could hold.
template <typename Widget>
Widget* Control(const WindowFixture& fixture, const QString& name) {
  auto* widget = qobject_cast<Widget*>(fixture.window->FindControl(name));
  if (widget == nullptr) qFatal("no control %s", qPrintable(name));
  return widget;
}

// Makes the tab of every page around the widget current, as clicking through them would.
inline void ShowPagesAround(QWidget* widget) {
  std::vector<std::pair<QTabWidget*, QWidget*>> path;
  for (; widget != nullptr; widget = widget->parentWidget()) {
    QWidget* stack = widget->parentWidget();
    if (auto* pages =
            qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr)) {
      if (pages->indexOf(widget) >= 0) path.emplace_back(pages, widget);
    }
  }
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    step->first->setCurrentWidget(step->second);
  }
}

// Shows a page and every page above it, as clicking through the tabs would.
inline void ShowPage(const WindowFixture& fixture, const char* page) {
  ShowPagesAround(fixture.window->FindControl(QLatin1String(page)));
}

// One step of the elevator trim step edit, which marks the window modified.
inline void ChangeSomething(TfrmDevo7Model& window) {
  auto* step =
      qobject_cast<QSpinBox*>(window.FindControl(QStringLiteral("edModelTrimStepElevator")));
  QVERIFY(step != nullptr);
  step->stepUp();
  QVERIFY(window.Document().Modified());
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_WINDOW_FIXTURE_H_
