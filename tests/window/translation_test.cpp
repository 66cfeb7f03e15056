// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QValueAxis>
#include <QtTest>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>

#include "binding/window_text_walk.h"
#include "core/named_texts.h"
#include "core/value_lists.h"
#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"
#include "pages/radio_group.h"
#include "report/model_report.h"
#include "settings/language_choice.h"
#include "settings/po_catalogue.h"
#include "transfer/transfer_dialog.h"
#include "window/catalogue_template.h"
#include "window/channel_map_panel.h"
#include "window/file_commands.h"
#include "window/window_fixture.h"

namespace trimwell::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kGermanCatalogue = TRIMWELL_GERMAN_CATALOGUE;

// A program folder with the German catalogue where an installation has it.
struct ProgramFolder {
  ProgramFolder() {
    fs::create_directories(folder / "languages/de");
    fs::copy_file(kGermanCatalogue, folder / "languages/de/trimwell.po");
  }
  TempDir folder;
  fs::path executable = folder / "trimwell";
};

QString TabCaption(QWidget& window, const char* tabs, const char* page) {
  auto* tab_widget = window.findChild<QTabWidget*>(QLatin1String(tabs));
  return tab_widget->tabText(tab_widget->indexOf(window.findChild<QWidget*>(QLatin1String(page))));
}

// Every item of the program's lists; lists are shown as they are in every language.
std::set<QString> ListItems() {
  std::set<QString> items;
  for (int list = 1; list <= kValueListCount; ++list) {
    for (std::string_view item : ValueListEntries(static_cast<ValueList>(list))) {
      items.insert(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    }
  }
  return items;
}

// The list items an English text names: those it quotes ('Active'), and the states of the
// Inhibit/Active lists wherever they stand, since the texts use those words for nothing else.
QStringList NamedListItems(const QString& english, const std::set<QString>& items) {
  QStringList named;
  static const QRegularExpression kQuoted(QStringLiteral("'([^']+)'"));
  for (const QRegularExpressionMatch& match : kQuoted.globalMatch(english)) {
    if (items.count(match.captured(1)) != 0) named.append(match.captured(1));
  }
  for (std::string_view state : ValueListEntries(ValueList::InhibitActiveNames)) {
    const QString word = QString::fromLatin1(state.data(), static_cast<qsizetype>(state.size()));
    static const QString kBoundary = QStringLiteral("\\b");
    if (english.contains(QRegularExpression(kBoundary + word + kBoundary)) &&
        !named.contains(word)) {
      named.append(word);
    }
  }
  return named;
}

// Every text the program shows, each with its identifier, as the catalogue is made from them.
std::vector<CatalogueEntry> AllProgramTexts() {
  TempDir folder;
  TDevo7Config config(folder / "trimwell.cfg", "");
  ScriptedUserDialogs dialogs;
  ScriptedEditorDialogs editor_dialogs;
  return ProgramCatalogueEntries(config, dialogs, editor_dialogs);
}

QStringList WindowArguments(const std::vector<std::string>& arguments) {
  QStringList window_arguments;
  for (const std::string& argument : WithoutLanguageSwitches(arguments)) {
    window_arguments.append(QString::fromStdString(argument));
  }
  return window_arguments;
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void startsInTheChosenLanguage_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("german");
    QTest::newRow("configured German") << "de" << QStringList{} << true;
    QTest::newRow("--lang en over configured German")
        << "de" << QStringList{"--lang", "en"} << false;
    QTest::newRow("-l de over configured English") << "en" << QStringList{"-l", "de"} << true;
    QTest::newRow("trailing --lang keeps the configuration")
        << "de" << QStringList{"--lang"} << true;
    QTest::newRow("full code finds the two-letter catalogue")
        << "en" << QStringList{"--LANG", "de_DE.UTF-8"} << true;
  }

  void startsInTheChosenLanguage() {
    QFETCH(QString, configured);
    QFETCH(QStringList, arguments);
    QFETCH(bool, german);
    std::vector<std::string> plain;
    for (const QString& argument : arguments) plain.push_back(argument.toStdString());
    const ProgramFolder program;
    const ProgramTranslation translation(
        program.executable, ChooseLanguage(
                                configured.toStdString(), plain, [] { return std::string(); },
                                [] { return std::string(); }));
    QCOMPARE(translation.translator() != nullptr, german);

    WindowFixture fixture(WindowArguments(plain),
                          "[Config]\nLanguage=" + configured.toStdString() + "\n");
    TfrmDevo7Model& window = *fixture.window;
    // No language switch or its value was taken for a file to load.
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{0});
    QCOMPARE(window.windowTitle(), QStringLiteral("Trimwell V ") + QLatin1String(ProgramVersion()));
    QCOMPARE(TabCaption(window, "pcDevo7", "tsFunction"),
             german ? QStringLiteral("Funktion") : QStringLiteral("Function"));
    QCOMPARE(TabCaption(window, "pcModel", "tsModelSwash"),
             german ? QStringLiteral("Taumelscheibe") : QStringLiteral("Swash"));
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("miFile"))->title(),
             german ? QStringLiteral("&Datei") : QStringLiteral("&File"));
    // The items of a radio group are a list and stay as they are.
    const auto items = window.findChild<RadioGroup*>(QStringLiteral("rgModelNameType"))
                           ->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[1]->text(), QStringLiteral("Wing"));

    // A caption the page rules give as the page is shown.
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pcDevo7"));
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("tsFunction")));
    auto* function_pages = window.findChild<QTabWidget*>(QStringLiteral("pcFunction"));
    function_pages->setCurrentWidget(
        window.findChild<QWidget*>(QStringLiteral("tsFunctionReverse")));
    QCOMPARE(
        window.findChild<QAbstractButton*>(QStringLiteral("cbFunctionReverseElevator"))->text(),
        german ? QStringLiteral("Höhenruder") : QStringLiteral("Elevator"));
    // The channel map names what each channel carries in the language of the run.
    const auto* channel_map = window.findChild<ChannelMapPanel*>();
    QCOMPARE(channel_map->Line(6),
             german ? QStringLiteral("7 Aux2: Kreisel") : QStringLiteral("7 Aux2: Gyro"));

    window.findChild<QAction*>(QStringLiteral("acAbout"))->trigger();
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(fixture.dialogs.shown[0].caption,
             german ? QStringLiteral("Über") : QStringLiteral("About"));
    QVERIFY(fixture.dialogs.shown[0].text.contains(
        german ? QStringLiteral("Editor für den Modellspeicher")
               : QStringLiteral("An editor for")));
    // A file dialog's filter is a text of the window like its captions.
    window.acLoadExecute();
    QCOMPARE(fixture.dialogs.file_dialogs.size(), std::size_t{1});
    QCOMPARE(fixture.dialogs.file_dialogs[0].filter,
             german ? QStringLiteral("Devo-7-Modelldaten (*.dv7)|*.dv7|Binärdateien (*.bin)|*.bin|"
                                     "Alle Dateien (*.*)|*.*")
                    : QStringLiteral("Devo 7 Modell Data (*.dv7)|*.dv7|Binary (*.bin)|*.bin|"
                                     "All (*.*)|*.*"));

    // The report reads pages of its own, which speak the language of the run too.
    const ModelReport report = BuildModelReport(window.Pages().Store(), {}, QDateTime());
    QVERIFY2(report.html.contains(german ? QStringLiteral("<h2>Funktion</h2>")
                                         : QStringLiteral("<h2>Function</h2>")),
             qPrintable(report.html.left(2000)));

    // A dialog built later is translated as it is shown.
    const ModelRecord record{};
    TfrmDevo7Transfer transfer(fixture.config, fixture.dialogs, false, record);
    transfer.show();
    QCOMPARE(transfer.windowTitle(),
             german ? QStringLiteral("Devo7-Übertragung") : QStringLiteral("Devo7 Transfer"));
    QCOMPARE(transfer.findChild<QPushButton*>(QStringLiteral("btnGetModels"))->text(),
             german ? QStringLiteral("Modellnamen lesen") : QStringLiteral("Read model names"));
    transfer.close();
    // A chart's axis title is no widget property, and is translated all the same.
    for (QDialog* editor : std::initializer_list<QDialog*>{new TfmCurve, new TfmDRExpo}) {
      const std::unique_ptr<QDialog> owned(editor);
      editor->show();
      const auto* view = editor->findChild<QChartView*>();
      QCOMPARE(view->chart()->axes(Qt::Horizontal).first()->titleText(),
               german ? QStringLiteral("Punkte") : QStringLiteral("Points"));
    }

    // Qt's own texts follow: a question box's standard button.
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(),
             german ? QStringLiteral("&Ja") : QStringLiteral("&Yes"));
  }

  void choosingALanguageWritesTheSettingForTheNextStart() {
    WindowFixture fixture({}, "[Config]\nLanguage=en\n");
    auto* english = fixture.window->findChild<QAction*>(QStringLiteral("miEnglish"));
    auto* german = fixture.window->findChild<QAction*>(QStringLiteral("miGerman"));
    QVERIFY(english->isChecked());
    QVERIFY(!german->isChecked());
    const QString tab = TabCaption(*fixture.window, "pcDevo7", "tsFunction");

    german->trigger();
    QCOMPARE(fixture.config.Language(), std::string("de"));
    QCOMPARE(fixture.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(fixture.dialogs.shown[0].kind, ScriptedUserDialogs::Kind::kInformation);
    QCOMPARE(fixture.dialogs.shown[0].caption, QStringLiteral("Change language"));
    QCOMPARE(fixture.dialogs.shown[0].text,
             QStringLiteral("Language change will take effect at the next program start"));
    QCOMPARE(TabCaption(*fixture.window, "pcDevo7", "tsFunction"), tab);

    // The next start checks the item of the stored language.
    WindowFixture next({}, "[Config]\nLanguage=de\n");
    QVERIFY(next.window->findChild<QAction*>(QStringLiteral("miGerman"))->isChecked());
    QVERIFY(!next.window->findChild<QAction*>(QStringLiteral("miEnglish"))->isChecked());
  }

  // A German text that names an item of a list names it as the list shows it (lists stay
  // English), so "set to „Inhibit“" points at the item a pilot sees.
  void germanTextsNameListItemsAsTheListsShowThem() {
    const std::vector<CatalogueEntry> entries = AllProgramTexts();
    const std::optional<PoCatalogue> german = PoCatalogue::Read(kGermanCatalogue);
    QVERIFY(german.has_value());
    const std::set<QString> items = ListItems();
    QStringList renamed;
    int naming = 0;
    for (const CatalogueEntry& entry : entries) {
      const QStringList named = NamedListItems(QString::fromStdString(entry.english), items);
      if (named.isEmpty()) continue;
      ++naming;
      const QString translated =
          QString::fromStdString(german->FindIdentifier(entry.identifier).value_or(""));
      for (const QString& item : named) {
        if (!translated.contains(QStringLiteral("„") + item + QStringLiteral("“"))) {
          renamed.append(QString::fromStdString(entry.identifier) + QStringLiteral(": ") + item +
                         QStringLiteral(" in ") + translated);
        }
      }
    }
    // The hints of Model > Output and the requirements of Model > Wing and the trims.
    QVERIFY2(naming >= 7, QByteArray::number(naming).constData());
    QCOMPARE(renamed.join(QLatin1Char('\n')), QString());
  }

  // The model type has one German word: the item of the Model Type group, which is a list and
  // stays as it is, and the wizard's texts.
  void germanNamesTheHelicopterAsTheModelTypeItemDoes() {
    WindowFixture fixture;
    const QString item = fixture.window->findChild<RadioGroup*>(QStringLiteral("rgModelNameType"))
                             ->findChildren<QRadioButton*>()
                             .first()
                             ->text();
    const std::optional<PoCatalogue> german = PoCatalogue::Read(kGermanCatalogue);
    QVERIFY(german.has_value());
    for (const char* identifier :
         {"NEWMODELWIZARD.TSWIZARDHELI.CAPTION", "NEWMODELWIZARD.RBWIZARDHELI.CAPTION",
          "NEWMODELWIZARD.TSWIZARDTYPE.SUBTITLE"}) {
      QString translated = QString::fromStdString(german->FindIdentifier(identifier).value_or(""));
      translated.remove(QLatin1Char('&'));
      QVERIFY2(translated.contains(item), qPrintable(translated));
    }
  }

  // A German filter describes the files in German and keeps every pattern of the English one, or
  // the dialog would offer other files (and the window would show the English filter instead).
  void germanFileFiltersKeepTheirPatterns() {
    const std::optional<PoCatalogue> german = PoCatalogue::Read(kGermanCatalogue);
    QVERIFY(german.has_value());
    const auto parts = [](const QString& filter, int first) {
      const QStringList all = filter.split(QLatin1Char('|'));
      QStringList every_other;
      for (qsizetype i = first; i < all.size(); i += 2) every_other.append(all[i]);
      return every_other;
    };
    QVERIFY(FileFilterTexts().size() >= 4);
    for (const FileFilterText& filter : FileFilterTexts()) {
      const QString english =
          QString::fromUtf8(filter.english.data(), static_cast<qsizetype>(filter.english.size()));
      const QString translated = QString::fromStdString(
          german->FindIdentifier(std::string(filter.identifier)).value_or(""));
      const QByteArray where(filter.identifier.data(),
                             static_cast<qsizetype>(filter.identifier.size()));
      QVERIFY2(parts(translated, 1) == parts(english, 1), where.constData());
      // "All (*.*)" is the last description of every filter, and German in each.
      QVERIFY2(parts(translated, 0).last() == QStringLiteral("Alle Dateien (*.*)"),
               where.constData());
    }
  }

  void everyTextHasOneIdentifierAndAGermanTranslation() {
    const std::vector<CatalogueEntry> entries = AllProgramTexts();
    QVERIFY(entries.size() > NamedTextTable().size());

    std::map<std::string, std::string> english_by_identifier;
    for (const CatalogueEntry& entry : entries) {
      const auto [at, added] = english_by_identifier.emplace(entry.identifier, entry.english);
      QVERIFY2(added || at->second == entry.english, entry.identifier.c_str());
    }
    for (const char* expected :
         {"frmmodel.pgm_caption", "up02.err_invalidslot", "TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION",
          "TFRMDEVO7TRANSFER.CAPTION", "TFRMDEVO7MODEL.TSFUNCTION.CAPTION",
          "TFRMDEVO7MODEL.MIFILE.CAPTION", "TFRMDEVO7MODEL.ACLOAD.HINT",
          "TFMCURVE.BTNOK.CAPTION"}) {
      QVERIFY2(english_by_identifier.count(expected) == 1, expected);
    }

    const std::optional<PoCatalogue> german = PoCatalogue::Read(kGermanCatalogue);
    QVERIFY(german.has_value());
    for (const CatalogueEntry& entry : entries) {
      const std::optional<std::string> translated = german->FindIdentifier(entry.identifier);
      QVERIFY2(translated.has_value(), ("no German text for " + entry.identifier).c_str());
      QVERIFY2(SameFormatSpecifiers(*translated, entry.english), entry.identifier.c_str());
    }

    // The template the program writes and the German catalogue both pass msgfmt's checks.
    TempDir folder;
    const fs::path template_file = folder / "trimwell.pot";
    std::ofstream(template_file) << PoTemplate(entries);
    for (const fs::path& catalogue : {template_file, kGermanCatalogue}) {
      QProcess msgfmt;
      msgfmt.start(QStringLiteral("msgfmt"),
                   {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                    QString::fromStdString(catalogue.string())});
      QVERIFY(msgfmt.waitForFinished());
      QVERIFY2(msgfmt.exitStatus() == QProcess::NormalExit && msgfmt.exitCode() == 0,
               msgfmt.readAllStandardError().constData());
    }
  }
};

}  // namespace trimwell::testing

QTEST_MAIN(trimwell::testing::TranslationTest)
#include "translation_test.moc"
