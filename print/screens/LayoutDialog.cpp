/*
 * Edits the header and footer items, the font and the layout choice of the job's current template,
 * with a live preview of the six page text slots. editing_ holds the layout form: ShowForm copies
 * it into the controls, and Changed copies the controls back and calls UpdateControls, which sets
 * the enabled states and fills the preview labels from editing_.PreviewTexts. The showing_ flag
 * stops Changed from reading controls half filled by ShowForm. Save stores and closes, SaveAsNew
 * stores a copy under a name asked for and refills the layout combo, and DeleteShown removes the
 * shown layout and shows what editing_ holds afterwards.
 */
#include "print/screens/LayoutDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "print/PrintJob.h"
#include "print/screens/PrintFontChoice.h"
#include "ui/NameDialog.h"
#include "ui/PellwickApplication.h"
#include "ui/ScreenParts.h"

namespace {

// Each entry ties a control id registered in the constructor to its kind and field type;
// InitDialog hands the whole array to BindControls.
constexpr std::array<CControlDescriptor, 5> kLayoutControls = {{
    {CLayoutDialog::kLayoutId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27801},
    {CLayoutDialog::kFontFromTemplateId, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 27802},
    {CLayoutDialog::kFontId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27803},
    {CLayoutDialog::kSizeId, ControlKind::DropDown, FieldType::Text, 0, nullptr, 27804},
    {0, ControlKind::Edit, FieldType::Text, 0, nullptr, 0},
}};

// Both arrays follow the item order of kItemIds: entry i labels item i's check box and its extra
// check box.
constexpr std::array<const char*, kLayoutItems> kItemTexts = {"Datum", "Seitenzahlen", "Buchname",
                                                               "Vorlagenbezeichnung", "Filterbeschreibung"};
constexpr std::array<const char*, kLayoutItems> kExtraTexts = {"mit Uhrzeit", "von max Seiten", "nur erste Seite",
                                                                "nur erste Seite", "nur erste Seite"};

}  // namespace

CLayoutDialog::CLayoutDialog(CPrintJob& job, QWidget* parent, int layoutId)
    : CDialogBase(kLayoutDialogId, parent),
      job_(job),
      editing_(job.Templates(), job.Templates().CurrentId(), job.LayoutTextValues()) {
  // With 0 the layout editing_ starts with stays shown.
  if (layoutId != 0) editing_.Show(layoutId);
  setWindowTitle(QString::fromUtf8("Seitenlayout: Kopf-/ Fußzeilen"));
  resize(640, 560);
  auto* layouts = Placed(new QComboBox(this), 130, 10, 250, 24);
  RegisterLabelled(kLayoutId, layouts, LabelFor(layouts, QStringLiteral("Seitenlayout:"), 10, 10, 118));
  auto* fromTemplate =
      Placed(new QCheckBox(QString::fromUtf8("Schriftart immer aus Vorlage übernehmen"), this), 10, 44, 400, 24);
  RegisterControl(kFontFromTemplateId, fromTemplate);
  auto* font = Placed(new QComboBox(this), 130, 74, 250, 24);
  RegisterLabelled(kFontId, font, LabelFor(font, QStringLiteral("Schirftart"), 10, 74, 118));
  auto* size = Placed(new QComboBox(this), 520, 74, 70, 24);
  FillPrintFontChoice(*font, *size);
  RegisterLabelled(kSizeId, size, LabelFor(size, QString::fromUtf8("Schirftgröße"), 400, 74, 118));
  BuildItems();
  BuildPreview();
  RegisterControl(kSaveId, PlacedButton(this, QString::fromUtf8("Speichern und\nSchließen"), 10, 500, 120, 48));
  RegisterControl(kCancelId, PlacedButton(this, QStringLiteral("Abbruch"), 136, 500, 100, 48));
  RegisterControl(kSaveAsId, PlacedButton(this, QStringLiteral("Speichern als \nneues Seitenlayout"), 242, 500, 150, 48));
  RegisterControl(kDeleteId, PlacedButton(this, QString::fromUtf8("Seitenlayout\nlöschen"), 398, 500, 110, 48));
  Placed(CreateHelpButton(), 530, 500, 100, 48);

  // activated fires only on the user's choice, so filling the combo in FillLayouts does not switch
  // layouts.
  connect(layouts, &QComboBox::activated, this, [this, layouts](int index) {
    editing_.Show(layouts->itemData(index).toInt());
    ShowForm();
  });
  connect(fromTemplate, &QCheckBox::toggled, this, &CLayoutDialog::Changed);
  connect(font, &QComboBox::currentIndexChanged, this, &CLayoutDialog::Changed);
  connect(size, &QComboBox::currentIndexChanged, this, &CLayoutDialog::Changed);
  connect(ControlAs<QPushButton>(kSaveId), &QPushButton::clicked, this, [this] { Save(); });
  connect(ControlAs<QPushButton>(kCancelId), &QPushButton::clicked, this, &CLayoutDialog::reject);
  connect(ControlAs<QPushButton>(kSaveAsId), &QPushButton::clicked, this, [this] { SaveAsNew(); });
  connect(ControlAs<QPushButton>(kDeleteId), &QPushButton::clicked, this, [this] { DeleteShown(); });
  // The combo is filled before ShowForm, which ends in Changed and so fills the preview at once.
  FillLayouts();
  ShowForm();
}

void CLayoutDialog::BuildItems() {
  auto* group = Placed(new QGroupBox(QStringLiteral("Kopf- und Fußzeilen"), this), 10, 108, 620, 196);
  Q_UNUSED(group);
  for (std::size_t i = 0; i < kItemIds.size(); ++i) {
    // Rows sit at 132 + i * 33: item 0 at 132 and item 4 at 264, inside the group box that ends at
    // 304.
    const int top = 132 + static_cast<int>(i) * 33;
    auto* check = Placed(new QCheckBox(QString::fromUtf8(kItemTexts[i]), this), 20, top, 190, 24);
    auto* place = Placed(new QComboBox(this), 216, top, 190, 24);
    for (const char* name : kLayoutPlaceNames) place->addItem(QString::fromUtf8(name));
    place->setAccessibleName(QString::fromUtf8(kItemTexts[i]) + QStringLiteral(" Position"));
    auto* extra = Placed(new QCheckBox(QString::fromUtf8(kExtraTexts[i]), this), 420, top, 200, 24);
    extra->setAccessibleName(QString::fromUtf8(kItemTexts[i]) + " " + QString::fromUtf8(kExtraTexts[i]));
    RegisterControl(kItemIds[i].check, check);
    RegisterControl(kItemIds[i].place, place);
    RegisterControl(kItemIds[i].extra, extra);
    connect(check, &QCheckBox::toggled, this, &CLayoutDialog::Changed);
    connect(place, &QComboBox::currentIndexChanged, this, &CLayoutDialog::Changed);
    connect(extra, &QCheckBox::toggled, this, &CLayoutDialog::Changed);
  }
}

void CLayoutDialog::BuildPreview() {
  Placed(new QGroupBox(QStringLiteral("Voransicht"), this), 10, 312, 620, 178);
  auto* first = Placed(new QRadioButton(QStringLiteral("erste Seite"), this), 20, 334, 140, 24);
  auto* further = Placed(new QRadioButton(QStringLiteral("alle weiteren Seiten"), this), 170, 334, 200, 24);
  // The button group makes the two radio buttons exclusive; the preview starts with the first
  // page.
  auto* pages = new QButtonGroup(this);
  pages->addButton(first);
  pages->addButton(further);
  first->setChecked(true);
  RegisterControl(kFirstPageId, first);
  RegisterControl(kFurtherPagesId, further);
  // Only the first button is connected: toggling either one toggles it too, so each switch runs
  // Changed once.
  connect(first, &QRadioButton::toggled, this, &CLayoutDialog::Changed);
  const char* frames[] = {"Kopfzeile", "Fusszeile"};
  // Header and footer each get three labels, left, centre and right; previewLabels_ uses band * 3
  // + slot, so the footer's right slot is 5.
  for (int band = 0; band < 2; ++band) {
    const int top = 364 + band * 62;
    auto* frame = Placed(new QGroupBox(QString::fromUtf8(frames[band]), this), 20, top, 600, 56);
    frame->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int slot = 0; slot < 3; ++slot) {
      auto* text = Placed(new QLabel(frame), 8 + slot * 196, 22, 192, 26);
      text->setAlignment(alignments[slot] | Qt::AlignVCenter);
      previewLabels_[static_cast<std::size_t>(band * 3 + slot)] = text;
    }
  }
}

void CLayoutDialog::InitDialog() { BindControls(kLayoutControls); }

// Deleted layouts are skipped; the layout editing_ shows becomes current, and none is current when
// it is not listed.
void CLayoutDialog::FillLayouts() {
  auto* combo = ControlAs<QComboBox>(kLayoutId);
  combo->clear();
  for (const CLayout& layout : job_.Templates().Layouts()) {
    if (layout.IsDeleted()) continue;
    combo->addItem(QString::fromStdString(layout.Bezeichnung), layout.LayoutId);
    if (layout.LayoutId == editing_.LayoutId()) combo->setCurrentIndex(combo->count() - 1);
  }
}

// Because ShowForm ends in Changed, a layout without its own font or size gets the table's text
// font written into its form.
void CLayoutDialog::ShowForm() {
  showing_ = true;
  const CLayoutForm& form = editing_.Form();
  SetChecked(kFontFromTemplateId, form.fontFromTemplate);
  // A layout without a font of its own shows the table's.
  ShowPrintFont(*ControlAs<QComboBox>(kFontId), *ControlAs<QComboBox>(kSizeId),
                {form.font.empty() ? job_.Table().TextFont().face : form.font,
                 form.size > 0 ? form.size : job_.Table().TextFont().points});
  for (std::size_t i = 0; i < kItemIds.size(); ++i) {
    SetChecked(kItemIds[i].check, form.items[i].ticked);
    SelectIndex(kItemIds[i].place, form.items[i].place);
    SetChecked(kItemIds[i].extra, form.items[i].extra);
  }
  showing_ = false;
  Changed();
}

// Reads every control into the form; the place combos store their positions, -1 for none.
void CLayoutDialog::Changed() {
  if (showing_) return;
  CLayoutForm& form = editing_.Form();
  form.fontFromTemplate = IsChecked(kFontFromTemplateId);
  const CPrintFont font = ShownPrintFont(*ControlAs<QComboBox>(kFontId), *ControlAs<QComboBox>(kSizeId));
  form.font = font.face;
  form.size = font.points;
  for (std::size_t i = 0; i < kItemIds.size(); ++i)
    form.items[i] = {IsChecked(kItemIds[i].check), SelectedIndex(kItemIds[i].place), IsChecked(kItemIds[i].extra)};
  UpdateControls();
}

// The default layout's delete button stays disabled. The preview shows the first page or the
// further pages, following the radio button.
void CLayoutDialog::UpdateControls() {
  const CLayoutForm& form = editing_.Form();
  EnableControl(kFontId, form.FontEnabled());
  EnableControl(kSizeId, form.FontEnabled());
  for (std::size_t i = 0; i < kItemIds.size(); ++i) {
    const bool details = form.ItemDetailsEnabled(static_cast<ELayoutItem>(i));
    EnableControl(kItemIds[i].place, details);
    EnableControl(kItemIds[i].extra, details);
  }
  EnableControl(kDeleteId, editing_.LayoutId() != CLayout::kDefaultId);
  const CPageTexts texts = editing_.PreviewTexts(IsChecked(kFirstPageId));
  for (std::size_t slot = 0; slot < texts.size(); ++slot)
    previewLabels_[slot]->setText(QString::fromStdString(texts[slot]));
}

// Reads the six preview labels back in slot order.
CPageTexts CLayoutDialog::ShownPreview() const {
  CPageTexts texts;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) texts[slot] = previewLabels_[slot]->text().toStdString();
  return texts;
}

// When RunGuarded reports a failure the dialog stays open and returns 0.
int CLayoutDialog::Save() {
  if (!RunGuarded([this] { editing_.Save(job_.Database(), job_.BookId()); })) return 0;
  accept();
  return 1;
}

// The name dialog checks each name through LayoutNameRefusal. Cancelling or a zero result changes
// nothing; on success the layout combo is refilled and the controls updated.
int CLayoutDialog::SaveAsNew() {
  CPrintTemplates& templates = job_.Templates();
  CNameDialog names(CNameDialog::EMode::NewLayoutName, {},
                    [&templates](const std::string& name) { return templates.LayoutNameRefusal(name); }, this);
  if (names.exec() != QDialog::Accepted) return 0;
  int made = 0;
  RunGuarded([&] { made = editing_.SaveAsNew(names.Name().toStdString(), job_.Database(), job_.BookId()); });
  if (!made) return 0;
  FillLayouts();
  UpdateControls();
  return 1;
}

// On success the combo drops the deleted layout and the form shows the layout editing_ now holds.
int CLayoutDialog::DeleteShown() {
  int deleted = 0;
  RunGuarded([&] { deleted = editing_.DeleteShown(job_.Database(), job_.BookId()); });
  if (!deleted) return 0;
  FillLayouts();
  ShowForm();
  return 1;
}
