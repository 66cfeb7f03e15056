#include "pages/page_tree.h"

#include <QTabWidget>
#include <QWidget>

#include "pages/control_factory.h"

namespace trimwell {

QTabWidget* BuildPageTree() {
  QTabWidget* pc_devo7 = MakePageControl(QStringLiteral("pcDevo7"));

  QTabWidget* pc_model = MakePageControl(QStringLiteral("pcModel"));
  AddModelPages(pc_model);
  AddTabPage(pc_devo7, QStringLiteral("tsModel"), QStringLiteral("Model"), pc_model, false);

  QTabWidget* pc_function = MakePageControl(QStringLiteral("pcFunction"));
  AddFunctionPages(pc_function);
  AddTabPage(pc_devo7, QStringLiteral("tsFunction"), QStringLiteral("Function"), pc_function,
             false);

  AddTabPage(pc_devo7, QStringLiteral("tsDetailedList"), QStringLiteral("List view"), new QWidget,
             false);
  AddTabPage(pc_devo7, QStringLiteral("tsRaw"), QStringLiteral("Raw Data"), new QWidget, false);
  return pc_devo7;
}

}  // namespace trimwell
