// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// A window that builds each page when it is first shown against one that builds them all at
// start, driven alike: the records they store, the modified state, the channel map, and every
// widget of each page as the user sees it, in English and in German.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>

#include "binding/window_text_walk.h"
#include "listview/detailed_list_model.h"
#include "pages/combo_box.h"
#include "pages/control_factory.h"
#include "window/channel_map_panel.h"
#include "window/control_jump.h"
#include "window/find_field_popup.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;

// The German catalogue beside a program, as an installation has it; nothing for English.
struct Language {
  explicit Language(bool german) {
    if (!german) return;
    fs::create_directories(folder / "languages/de");
    fs::copy_file(TRIMWELL_GERMAN_CATALOGUE, folder / "languages/de/trimwell.po");
    translation.emplace(folder / "trimwell", "de");
  }
  TempDir folder;
  std::optional<ProgramTranslation> translation;
};

// Two windows on the same settings: every page built at start, and each built when shown.
struct WindowPair {
  explicit WindowPair(bool german)
      : language(german),
        eager({}, Settings(german), PageBuilding::kAll),
        lazy({}, Settings(german), PageBuilding::kWhenShown) {}

  static std::string Settings(bool german) {
    return german ? "[Config]\nLanguage=de\n" : std::string();
  }

  template <typename Step>
  void Both(const Step& step) {
    step(eager);
    step(lazy);
    // Layouts settle over more than one round of posted events.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }

  Language language;
  WindowFixture eager;
  WindowFixture lazy;
};

// A scroll area's bar containers: Qt makes them when it first needs them, so their place among
// the page's widgets follows when the page was first laid out.
bool InScrollBarContainer(const QWidget* widget, const QWidget& root) {
  for (; widget != nullptr && widget != &root; widget = widget->parentWidget()) {
    if (widget->objectName().startsWith(QLatin1String("qt_scrollarea_")) &&
        widget->objectName().endsWith(QLatin1String("container"))) {
      return true;
    }
  }
  return false;
}

// What the user sees of each widget inside root, in the order of the tree.
QStringList Observable(const QWidget& root) {
  QStringList lines;
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (InScrollBarContainer(widget, root)) continue;
    QString line = QStringLiteral("%1 %2 visible=%3 enabled=%4 name=\"%5\" description=\"%6\"")
                       .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                       .arg(widget->isVisibleTo(&root))
                       .arg(widget->isEnabledTo(nullptr))
                       .arg(widget->accessibleName(), widget->accessibleDescription());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) line += u' ' + label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      line += QStringLiteral(" \"%1\" checked=%2").arg(button->text()).arg(button->isChecked());
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) line += u' ' + box->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) line += u' ' + edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
      line += u' ' + spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      line += QStringLiteral(" index=%1").arg(combo->currentIndex());
      for (int i = 0; i < combo->count(); ++i) line += u'|' + combo->itemText(i);
    }
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        line += QStringLiteral("|%1 %2").arg(tabs->tabText(i)).arg(tabs->isTabVisible(i));
      }
    }
    lines.append(line);
  }
  return lines;
}

// The records, modified states, status bars and channel maps of the two windows agree.
void ExpectSameState(WindowPair& pair, const QString& where) {
  ModelRecord eager{};
  ModelRecord lazy{};
  pair.eager.window->StoreControls(eager);
  pair.lazy.window->StoreControls(lazy);
  QVERIFY2(Hex(lazy) == Hex(eager), qPrintable(where));
  QVERIFY2(pair.lazy.window->Document().Modified() == pair.eager.window->Document().Modified(),
           qPrintable(where));
  for (int panel = 0; panel < 2; ++panel) {
    QVERIFY2(pair.lazy.window->StatusText(panel) == pair.eager.window->StatusText(panel),
             qPrintable(where));
  }
  QVERIFY2(pair.lazy.window->StatusNotice() == pair.eager.window->StatusNotice(),
           qPrintable(where));
  for (int channel = 0; channel < rules::kChannelCount; ++channel) {
    QVERIFY2(pair.lazy.window->ChannelMap()->Line(channel) ==
                 pair.eager.window->ChannelMap()->Line(channel),
             qPrintable(where));
  }
}

// Shows the page in both windows; then both agree, and the page looks alike in both.
void ShowAndCompare(WindowPair& pair, const QString& page) {
  pair.Both(
      [&page](WindowFixture& fixture) { ShowPagesAround(fixture.window->FindControl(page)); });
  ExpectSameState(pair, QStringLiteral("after showing ") + page);
  const QStringList eager = Observable(*pair.eager.window->FindControl(page));
  const QStringList lazy = Observable(*pair.lazy.window->FindControl(page));
  QCOMPARE(lazy.size(), eager.size());
  for (qsizetype i = 0; i < eager.size(); ++i) {
    QVERIFY2(lazy[i] == eager[i], qPrintable(page + QStringLiteral(":\n  lazy:  ") + lazy[i] +
                                             QStringLiteral("\n  eager: ") + eager[i]));
  }
}

// Every deferred page of the window, in the order of the tree.
QStringList DeferredPageNames(const TfrmDevo7Model& window) {
  QStringList names;
  for (const DeferredPage* page : DeferredPagesOf(*window.Pages().root())) {
    names.append(page->objectName());
  }
  return names;
}

// Whether the page's tab shows; asking builds nothing.
bool TabVisible(const TfrmDevo7Model& window, const char* page) {
  for (const DeferredPage* deferred : DeferredPagesOf(*window.Pages().root())) {
    if (deferred->objectName() != QLatin1String(page)) continue;
    const auto* pages = qobject_cast<const QTabWidget*>(deferred->parentWidget()->parentWidget());
    return pages->isTabVisible(pages->indexOf(deferred));
  }
  qFatal("no page %s", page);
}

int BuiltPages(const TfrmDevo7Model& window) {
  int built = 0;
  for (const DeferredPage* page : DeferredPagesOf(*window.Pages().root())) {
    built += page->IsBuilt() ? 1 : 0;
  }
  return built;
}

// Random bytes with the magic, a model type and a valid checksum: values beyond every range.
ModelRecord RandomBytes(ModelType model_type, unsigned seed) {
  std::mt19937 random(seed);
  ModelRecord record{};
  for (std::uint8_t& byte : record) byte = static_cast<std::uint8_t>(random());
  SetValueAt(record, kMagicOffset, FieldValue{"DV07"});
  SetValueAt(record, kModelTypeOffset, FieldValue{model_type == ModelType::Heli ? 0 : 1});
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
  return record;
}

const FieldDescriptor& FieldNamed(std::string_view name, ModelType type) {
  for (const FieldDescriptor& field : DataDictionary()) {
    if (field.name == name && field.AppliesTo(type) && !field.IsHeader()) return field;
  }
  qFatal("no field %s", std::string(name).c_str());
}

ModelRecord ReadModel(const QString& path) {
  const std::string bytes = ReadText(path);
  ModelRecord record{};
  if (bytes.size() == record.size()) std::copy(bytes.begin(), bytes.end(), record.begin());
  return record;
}

// Saves each window's model as a file of its own. Gives the lazy window's file when the two hold
// the same bytes, else nothing.
QString SaveBothAs(WindowPair& pair) {
  const QString eager_file = pair.eager.Path("eager.dv7");
  const QString lazy_file = pair.lazy.Path("lazy.dv7");
  pair.eager.dialogs.files.push_back(eager_file);
  pair.lazy.dialogs.files.push_back(lazy_file);
  pair.Both([](WindowFixture& fixture) {
    fixture.window->findChild<QAction*>(QStringLiteral("acSaveAs"))->trigger();
  });
  const std::string lazy = ReadText(lazy_file);
  return lazy == ReadText(eager_file) ? lazy_file : QString();
}

void Load(WindowPair& pair, const ModelRecord& record) {
  const QString path = WriteModel(pair.eager.folder / "model.dv7", record);
  pair.Both([&path](WindowFixture& fixture) {
    fixture.dialogs.files.push_back(path);
    fixture.window->findChild<QAction*>(QStringLiteral("acLoad"))->trigger();
  });
}

// The bound controls within the page, each once, in the order of the dictionary.
QStringList BoundControlNames(const TfrmDevo7Model& window, const QWidget& page) {
  QStringList names;
  for (const QWidget* control : window.Pages().binder().ControlByDescriptor()) {
    if (control != nullptr && page.isAncestorOf(control) &&
        !names.contains(control->objectName())) {
      names.append(control->objectName());
    }
  }
  return names;
}

// Changes a control by one step as a user would, whatever state the rules left it in.
void ChangeOneStep(QWidget* control) {
  if (auto* edit = qobject_cast<QSpinBox*>(control)) {
    edit->value() < edit->maximum() ? edit->stepUp() : edit->stepDown();
  } else if (auto* edit = qobject_cast<QDoubleSpinBox*>(control)) {
    edit->value() < edit->maximum() ? edit->stepUp() : edit->stepDown();
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    box->toggle();
  } else if (auto* group = qobject_cast<RadioGroup*>(control)) {
    group->SetItemIndex((group->ItemIndex() + 1) % group->ItemCount());
  } else if (auto* group = qobject_cast<CheckGroup*>(control)) {
    const int last = group->ItemCount() - 1;
    group->Item(last)->toggle();
    emit group->itemClicked(last);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(edit->text() == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"));
  } else {
    qFatal("no way to change %s", qPrintable(control->objectName()));
  }
}

// Shows every item of the drop-down as one that can be chosen, as a list whose items the rules
// have not worked out shows them.
void ForgetUnavailableItems(QComboBox& combo) {
  for (int item = 0; item < combo.count(); ++item) {
    const QString text = combo.itemText(item);
    if (text.startsWith(u'[') && text.endsWith(u']')) {
      combo.setItemText(item, text.mid(1, text.size() - 2));
    }
    combo.setItemData(item, 0);
  }
}

// The edits within the page that would take the window's undo key for their own text undo.
QStringList EditsTakingTheUndoKey(const TfrmDevo7Model& window, const QWidget& page) {
  const QKeyCombination undo = window.findChild<QAction*>(QStringLiteral("acUndo"))->shortcut()[0];
  QStringList taking;
  for (QWidget* widget : page.findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(widget) == nullptr &&
        qobject_cast<QAbstractSpinBox*>(widget) == nullptr) {
      continue;
    }
    // As the shortcut map asks the focused widget before it runs the action.
    QKeyEvent event(QEvent::ShortcutOverride, undo.key(), undo.keyboardModifiers());
    event.ignore();
    QCoreApplication::sendEvent(widget, &event);
    if (event.isAccepted()) {
      taking.append(widget->objectName() + u'/' + widget->parentWidget()->objectName());
    }
  }
  return taking;
}

}  // namespace

class LazyPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // A rule's handle is made before its page is built and finds its widget later; a name that no
  // page has would pass for a control that is merely not built yet.
  void everyNameTheRulesUseIsAControl() {
    PageSet pages(PageBuilding::kAll);
    QCOMPARE(pages.controls().Unresolved(), QStringList());
    // And every name the dictionary gives.
    QCOMPARE(pages.Bind([] {}, nullptr), QStringList());
  }

  void startBuildsOnlyTheNamePage() {
    WindowFixture fixture({}, {}, PageBuilding::kWhenShown);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    QCOMPARE(BuiltPages(*fixture.window), 1);
    QVERIFY(fixture.window->findChild<QWidget*>(QStringLiteral("edModelNameTypeName")) != nullptr);
    QVERIFY(fixture.window->findChild<QWidget*>(
                QStringLiteral("cbFunctionProgramMixProgram1Mode")) == nullptr);
    // Asking for a control by name builds what it takes to have it.
    QVERIFY(fixture.window->FindControl(QStringLiteral("cbFunctionProgramMixProgram1Mode")) !=
            nullptr);
    QVERIFY(BuiltPages(*fixture.window) > 1);
  }

  // Records go into both windows; each page is then shown in turn. The records stored, the
  // states and every widget of each page agree throughout.
  void pagesLookAndStoreAlike_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("beyond_ranges");
    for (const bool german : {false, true}) {
      for (const int type : {0, 1}) {
        for (const bool beyond : {false, true}) {
          QTest::newRow(
              qPrintable(QStringLiteral("%1 %2 %3")
                             .arg(german ? "German" : "English", type == 0 ? "heli" : "aero",
                                  beyond ? "random bytes" : "values in range")))
              << german << type << beyond;
        }
      }
    }
  }

  void pagesLookAndStoreAlike() {
    QFETCH(bool, german);
    QFETCH(int, type);
    QFETCH(bool, beyond_ranges);
    const auto model_type = type == 0 ? ModelType::Heli : ModelType::Aero;
    WindowPair pair(german);
    ExpectSameState(pair, QStringLiteral("at start"));
    const ModelRecord record =
        beyond_ranges ? RandomBytes(model_type, 7 + type)
                      : RecordWithRandomControlValues(*pair.eager.window, model_type, 11 + type,
                                                      /*off_step=*/true);
    Load(pair, record);
    ExpectSameState(pair, QStringLiteral("after the load"));
    for (const QString& page : DeferredPageNames(*pair.eager.window)) ShowAndCompare(pair, page);
    pair.lazy.window->Pages().BuildAll();
    ExpectSameState(pair, QStringLiteral("with every page built"));
  }

  // A model loaded before a page was first shown, an edit on another page and a save: the file
  // holds the same bytes, and the page shows the loaded values with its rules applied (a wing
  // mate the wing cannot have set to Inhibit). Undo then leads both back alike.
  void editSaveThenShowAPageNotBuiltYet() {
    WindowPair pair(false);
    ModelRecord record =
        RecordWithRandomControlValues(*pair.eager.window, ModelType::Aero, 5, /*off_step=*/true);
    Load(pair, record);
    pair.Both([](WindowFixture& fixture) { ChangeSomething(*fixture.window); });
    QCOMPARE(BuiltPages(*pair.lazy.window), 2);
    // The edit went into the document's record, the only place values live.
    pair.Both([](WindowFixture& fixture) {
      QCOMPARE(&fixture.window->Pages().Store(), &fixture.window->Document().Shown().Current());
      QVERIFY(fixture.window->Document().Shown().Current() != fixture.window->Document().Record());
    });
    QVERIFY(!SaveBothAs(pair).isEmpty());
    ExpectSameState(pair, QStringLiteral("after saving"));
    for (const char* page : {"tsModelWing", "tsModelOutput", "tsFunctionTravel"}) {
      ShowAndCompare(pair, QLatin1String(page));
    }
    pair.Both([](WindowFixture& fixture) {
      while (fixture.window->Document().History().CanUndo()) {
        fixture.window->findChild<QAction*>(QStringLiteral("acUndo"))->trigger();
      }
    });
    ExpectSameState(pair, QStringLiteral("after undoing every step"));
    ShowAndCompare(pair, QStringLiteral("tsFunctionProgramMixProgram2"));
  }

  // A heli whose program mix takes a source only a heli has, switched to aero on the name page:
  // the switch gives that program the aero default and the rules show the aero tabs, all on pages
  // the lazy window has not built. Saved, undone and redone with those pages never shown, both
  // windows hold, save and show the same; the page, shown at last, looks alike in both.
  void aSwitchThatChangesPagesNotBuiltSavesUndoesAndRedoesAlike() {
    WindowPair pair(false);
    const FieldDescriptor& main = FieldNamed("Program Mix Prog 3 Main", ModelType::Heli);
    constexpr int kHeliOnlySource = 15;
    ModelRecord loaded = MakeRecord(ModelType::Heli, "SWITCH");
    SetFieldValue(loaded, main.offset, main.size, main.value_type, FieldValue{kHeliOnlySource});
    SetValueAt(loaded, kChecksumOffset,
               FieldValue{static_cast<std::int64_t>(ComputeChecksum(loaded))});
    Load(pair, loaded);
    ExpectSameState(pair, QStringLiteral("after the load"));
    QCOMPARE(Hex(pair.lazy.window->Pages().Store()), Hex(loaded));

    for (const WindowFixture* fixture : {&pair.eager, &pair.lazy}) {
      QVERIFY(Control<RadioGroup>(*fixture, QStringLiteral("rgModelNameType"))->isVisible());
    }
    pair.Both([](WindowFixture& fixture) {
      Control<RadioGroup>(fixture, QStringLiteral("rgModelNameType"))->Item(1)->click();
    });
    ExpectSameState(pair, QStringLiteral("after switching to aero"));
    // The rules showed the wing's tab and hid the swash's, neither page built.
    for (const char* page : {"tsModelWing", "tsModelSwash"}) {
      QCOMPARE(TabVisible(*pair.lazy.window, page), QLatin1String(page) == "tsModelWing");
      QCOMPARE(TabVisible(*pair.eager.window, page), TabVisible(*pair.lazy.window, page));
    }
    const ModelRecord switched = pair.lazy.window->Pages().Store();
    QCOMPARE(ModelTypeOf(switched), ModelType::Aero);
    QVERIFY(GetValueAt(switched, main.offset).ToNumber() != kHeliOnlySource);
    QVERIFY(pair.lazy.window->Document().Modified());

    const QString lazy_file = SaveBothAs(pair);
    QVERIFY(!lazy_file.isEmpty());
    QCOMPARE(Hex(ReadModel(lazy_file)), Hex(switched));
    ExpectSameState(pair, QStringLiteral("after saving"));
    QVERIFY(!pair.lazy.window->Document().Modified());

    const auto trigger = [&pair](const char* action) {
      pair.Both([action](WindowFixture& fixture) {
        fixture.window->findChild<QAction*>(QLatin1String(action))->trigger();
      });
    };
    trigger("acUndo");
    ExpectSameState(pair, QStringLiteral("after the undo"));
    QCOMPARE(Hex(pair.lazy.window->Pages().Store()), Hex(loaded));
    QVERIFY(pair.lazy.window->Document().Modified());
    trigger("acRedo");
    ExpectSameState(pair, QStringLiteral("after the redo"));
    QCOMPARE(Hex(pair.lazy.window->Pages().Store()), Hex(switched));
    QVERIFY(!pair.lazy.window->Document().Modified());

    QCOMPARE(BuiltPages(*pair.lazy.window), 1);
    ShowAndCompare(pair, QStringLiteral("tsFunctionProgramMixProgram3"));
  }

  // 12.3 s in the Timer's time, whose edit shows whole seconds, and nothing beyond a range:
  // whether the Timer page was ever built, the value counts as one the editor changes (the
  // notice, modified at once), a save writes what the edit shows, and clicking a check box twice
  // leaves it modified.
  void aValueItsControlCannotShowIsTheSameWhateverPagesWereShown() {
    WindowPair pair(false);
    ModelRecord record{};
    InitRecord(record, ModelType::Heli);
    const FieldDescriptor& time = FieldNamed("Timer Time", ModelType::Heli);
    SetFieldValue(record, time.offset, time.size, time.value_type, FieldValue{12.3});
    SetValueAt(record, kChecksumOffset,
               FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
    ShowPagesAround(pair.eager.window->FindControl(QStringLiteral("tsFunctionTimer")));
    ShowPagesAround(pair.eager.window->FindControl(QStringLiteral("tsModelNameType")));
    Load(pair, record);
    ExpectSameState(pair, QStringLiteral("after loading"));
    QVERIFY(pair.lazy.window->Document().Modified());
    QVERIFY(!pair.lazy.window->StatusNotice().isEmpty());
    QCOMPARE(BuiltPages(*pair.lazy.window), 1);
    pair.Both([](WindowFixture& fixture) {
      auto* fix_id = Control<QAbstractButton>(fixture, QStringLiteral("cbFunctionFixIdEnable"));
      fix_id->click();
      fix_id->click();
    });
    ExpectSameState(pair, QStringLiteral("after clicking twice"));
    QVERIFY(pair.lazy.window->Document().Modified());
    const QString lazy_file = SaveBothAs(pair);
    QVERIFY(!lazy_file.isEmpty());
    const ModelRecord saved = ReadModel(lazy_file);
    QCOMPARE(GetFieldValue(saved, time.offset, time.size, time.value_type).ToNumber(), 12.0);
    ShowAndCompare(pair, QStringLiteral("tsFunctionTimer"));
  }

  // A page built when first shown is set up as the window sets up the pages it starts with. In a
  // German window that builds its pages when shown and one that builds them all at start, each
  // control of every page, changed by a step as a user would, goes into the record, makes the
  // saved model modified and runs its rules alike; the drop-downs' list-open rules agree; no edit
  // takes the undo key for its own text; "Set default values" brings the defaults back.
  void everyPageBuiltLaterIsSetUpAsTheStartsPages_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("heli") << 0;
    QTest::newRow("aero") << 1;
  }

  void everyPageBuiltLaterIsSetUpAsTheStartsPages() {
    QFETCH(int, type);
    WindowPair pair(true);
    Load(pair, MakeRecord(type == 0 ? ModelType::Heli : ModelType::Aero, "SETUP"));
    QCOMPARE(BuiltPages(*pair.lazy.window), 1);
    for (const QString& page : DeferredPageNames(*pair.eager.window)) {
      ShowAndCompare(pair, page);
      QStringList names =
          BoundControlNames(*pair.eager.window, *pair.eager.window->FindControl(page));
      QCOMPARE(BoundControlNames(*pair.lazy.window, *pair.lazy.window->FindControl(page)), names);
      // The model type stays what the row loads.
      names.removeAll(QStringLiteral("rgModelNameType"));
      int modifying = 0;
      for (const QString& name : names) {
        pair.Both([&name](WindowFixture& fixture) {
          ModelDocument& document = fixture.window->Document();
          document.MarkSaved(document.Shown().Current(), document.FileName());
          ChangeOneStep(fixture.window->FindControl(name));
        });
        ExpectSameState(pair, page + u' ' + name);
        modifying += pair.lazy.window->Document().Modified() ? 1 : 0;
      }
      // Nearly every change shows; one a rule takes back (an item that cannot be chosen) may not.
      // A change a rule takes back (an item that cannot be chosen) or one of the other model
      // type's fields leaves the model as saved; on a page of the type, most show.
      if (TabVisible(*pair.lazy.window, qPrintable(page)))
        QVERIFY2(modifying > 0, qPrintable(page));
      // Opening a list works out afresh which of its items cannot be chosen.
      pair.Both([&page](WindowFixture& fixture) {
        for (auto* combo : fixture.window->FindControl(page)->findChildren<ComboBox*>()) {
          ForgetUnavailableItems(*combo);
          combo->showPopup();
          combo->hidePopup();
        }
      });
      ShowAndCompare(pair, page);
      for (const WindowFixture* fixture : {&pair.eager, &pair.lazy}) {
        const QStringList taking =
            EditsTakingTheUndoKey(*fixture->window, *fixture->window->FindControl(page));
        QVERIFY2(taking.isEmpty(), qPrintable(page + u' ' + taking.join(u' ')));
      }
    }
    QCOMPARE(BuiltPages(*pair.lazy.window), DeferredPageNames(*pair.lazy.window).size());
    QVERIFY(pair.lazy.window->Document().Modified());
    ShowAndCompare(pair, QStringLiteral("tsModelNameType"));
    pair.Both([](WindowFixture& fixture) {
      fixture.dialogs.answers.push_back(true);
      Control<QPushButton>(fixture, QStringLiteral("btnSetDefaults"))->click();
    });
    ExpectSameState(pair, QStringLiteral("after setting the defaults"));
    ModelRecord defaults{};
    InitRecord(defaults, ModelTypeOf(pair.lazy.window->Pages().Store()));
    QCOMPARE(Hex(pair.lazy.window->Document().Record()), Hex(defaults));
    QVERIFY(!pair.lazy.window->Document().Modified());
  }

  // A window shrunk as far as it goes stays that size when a page is first shown: building a
  // page does not raise the window's minimum.
  void buildingAPageKeepsTheWindowsMinimum() {
    WindowFixture fixture({}, {}, PageBuilding::kWhenShown);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    const auto minimum = [&fixture] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      return fixture.window->layout()->minimumSize().height();
    };
    const int before = minimum();
    QStringList grew;
    for (const QString& page : DeferredPageNames(*fixture.window)) {
      ShowPagesAround(fixture.window->FindControl(page));
      if (minimum() > before) grew << page + QStringLiteral(" %1 > %2").arg(minimum()).arg(before);
    }
    QVERIFY2(grew.isEmpty(), qPrintable(grew.join(QStringLiteral(", "))));
  }

  // The first jump into a page not shown yet outlines the control where the page lays it out,
  // also when the layout comes after the jump.
  void theOutlineOfAFirstJumpSitsOnTheControl() {
    WindowFixture fixture({}, {}, PageBuilding::kWhenShown);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    fixture.window->findChild<QAction*>(QStringLiteral("acFindField"))->trigger();
    auto* popup = fixture.window->findChild<FindFieldPopup*>();
    QVERIFY(popup != nullptr);
    popup->box()->setText(QStringLiteral("elevator travel up"));
    QTest::keyClick(popup->box(), Qt::Key_Return);
    QWidget* control = fixture.window->Pages().binder().FindBuiltControl(
        QStringLiteral("edFunctionTrvAdjElevatorUp"));
    QVERIFY(control != nullptr);
    QApplication::processEvents();
    const QWidget* outline = ControlHighlight(control);
    QVERIFY(outline != nullptr);
    QCOMPARE(outline->geometry(), control->geometry().adjusted(-3, -3, 3, 3));
    // Where the platform lays the new page out only after the jump, the control moves under the
    // outline, as here.
    control->move(control->pos() + QPoint(45, 0));
    QCOMPARE(outline->geometry(), control->geometry().adjusted(-3, -3, 3, 3));
  }

  // A row of the List view without a control (the magic) is no way to a page: the jump builds
  // nothing.
  void aRowWithoutAControlBuildsNoPage() {
    WindowFixture fixture({}, {}, PageBuilding::kWhenShown);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    ShowPagesAround(fixture.window->FindControl(QStringLiteral("tsDetailedList")));
    const int built = BuiltPages(*fixture.window);
    auto* view = fixture.window->findChild<QTreeView*>(QStringLiteral("lvDetailed"));
    const auto& rows = fixture.window->Lists().detailed().rows();
    int magic = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].cells[kContentColumn] == "Magic") magic = static_cast<int>(r);
    }
    QVERIFY(magic >= 0);
    view->setCurrentIndex(view->model()->index(magic, kContentColumn));
    QTest::keyClick(view, Qt::Key_Return);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->currentIndex()).center());
    QCOMPARE(BuiltPages(*fixture.window), built);
  }

  // The first search of a German window that has not built its pages finds what the search of
  // one that has finds: German and English words alike.
  void findInGermanBeforeThePagesAreBuilt() {
    WindowPair pair(true);
    for (const QString& words :
         {QStringLiteral("höhenruder"), QStringLiteral("elevator"), QStringLiteral("mischer 3")}) {
      QStringList found[2];
      int which = 0;
      for (WindowFixture* fixture : {&pair.eager, &pair.lazy}) {
        fixture->window->findChild<QAction*>(QStringLiteral("acFindField"))->trigger();
        auto* popup = fixture->window->findChild<FindFieldPopup*>();
        QVERIFY(popup != nullptr && popup->isVisible());
        // Typed at once: the test's key events know no umlauts.
        popup->box()->setText(words);
        for (int row = 0; row < popup->results()->topLevelItemCount(); ++row) {
          const QTreeWidgetItem* item = popup->results()->topLevelItem(row);
          found[which].append(item->data(0, Qt::UserRole).toString() + u' ' + item->text(1));
        }
        QTest::keyClick(popup->box(), Qt::Key_Escape);
        ++which;
      }
      QVERIFY2(!found[0].isEmpty(), qPrintable(words));
      QCOMPARE(found[1], found[0]);
    }
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::LazyPagesTest)
#include "lazy_pages_test.moc"
