/*
 * Shows the HTML help pages of a folder in a modal dialog built around a QTextBrowser. The
 * constructor wires the home, back and close buttons to the browser and picks the requested page
 * or the start page. It then keeps the window title in step with the shown page through
 * HelpWindowTitle. Show builds the viewer on the program's help folder and blocks until it is
 * closed.
 */
#include "ui/HelpViewer.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/HelpTexts.h"
#include "ui/Icons.h"

CHelpViewer::CHelpViewer(const std::filesystem::path& folder, const std::string& page, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
  setWindowIcon(HelpIcon());
  resize(640, 520);
  setMinimumSize(360, 240);
  browser_->setOpenExternalLinks(true);
  browser_->setAccessibleName("Hilfeseite");
  // The search path lets relative links in the pages resolve against the help folder.
  browser_->setSearchPaths({QString::fromStdString(folder.string())});

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* home = buttons->addButton("Startseite", QDialogButtonBox::ActionRole);
  QPushButton* back = buttons->addButton("Zurück", QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton("Schließen", QDialogButtonBox::RejectRole);
  // Back stays disabled until backwardAvailable reports a history to go back to.
  back->setEnabled(false);
  connect(home, &QPushButton::clicked, browser_, &QTextBrowser::home);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_);
  layout->addWidget(buttons);

  // The error_code overload makes a missing or unreadable folder count as absent instead of
  // throwing.
  std::error_code ignored;
  // The fallback start page is checked again below, so a folder lacking even that page shows the
  // note instead.
  const std::string shown = std::filesystem::exists(folder / page, ignored) ? page : std::string(kHelpStartPage);
  if (std::filesystem::exists(folder / shown, ignored))
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString((folder / shown).string())));
  else
    browser_->setHtml("<p>Die Hilfeseiten wurden nicht gefunden.</p>");
  setWindowTitle(HelpWindowTitle(browser_->documentTitle()));
  // The title is set once for the first page and again on every later navigation.
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(HelpWindowTitle(browser_->documentTitle())); });
}

QString HelpWindowTitle(const QString& pageTitle) {
  const QString programHelp = "Pellwick – Hilfe";
  // The start page is titled as the help itself.
  if (pageTitle.isEmpty() || pageTitle.startsWith(programHelp)) return programHelp;
  // A page titled with the program's name as well names it only once.
  const QString program = "Pellwick – ";
  return programHelp + " – " + (pageTitle.startsWith(program) ? pageTitle.mid(program.size()) : pageTitle);
}

void CHelpViewer::Show(const std::string& page, QWidget* parent) {
  CHelpViewer viewer(ProcessHelp().Folder(), page, parent);
  // exec returns when the dialog closes, and the stack-held viewer is destroyed with this call.
  viewer.exec();
}
