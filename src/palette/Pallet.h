#pragma once
// TPalletChange: the palette editor. It shows its working list ten entries at
// a time and edits it in place with a colour mixer; the list may be a chart's
// palette, a fresh one of ten empty slots, or one read from a palette file.
//
//   Pallet.cpp         the window, its menus and the palette sources
//   Pallet_Page.cpp    paging, selection, Add / Edit / Replace / Delete, naming
//   Pallet_Mixer.cpp   the mixer: component and brightness bars, hex, strips
#include "model/Beads_Classes.h"
#include "palette/PaletteSlots.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSlider;
class QToolButton;
class TPaletteImage;

// What the editor asks of the program around it; the frame installs one.
class TPaletteHost {
public:
  virtual ~TPaletteHost() = default;
  // The finish of color's beads in the chart whose palette list is; nothing
  // when no chart holds list. SetFinishOf sets it there.
  virtual std::optional<EBeadFinish> FinishOf(const std::shared_ptr<TColorList>& list, TColor color) {
    (void)list, (void)color;
    return std::nullopt;
  }
  virtual void SetFinishOf(const std::shared_ptr<TColorList>& list, TColor color, EBeadFinish finish) {
    (void)list, (void)color, (void)finish;
  }
  // "Use in Chart": the list becomes the active chart's palette.
  virtual void UseInChart(const TColorList& list) = 0;
  // A list was changed in place; a chart that holds it has changed.
  virtual void PaletteChanged(const std::shared_ptr<TColorList>& list) = 0;
};
// Installs host (not owned); nullptr removes it.
void SetPaletteHost(TPaletteHost* host);
TPaletteHost* PaletteHost();

class TPalletChange : public QDialog, public TPaletteSlots {
  Q_OBJECT
public:
  explicit TPalletChange(QWidget* parent = nullptr);
  ~TPalletChange() override;

  // ---- the lists (the editor shares each; a chart that closes leaves its
  // palette with the editor for as long as the editor shows it)
  std::shared_ptr<TColorList> WorkList;
  std::shared_ptr<TColorList> GivenList;
  std::shared_ptr<TColorList> FileList;

  // ---- mixer and view state
  std::uint8_t MixRed = 128, MixGreen = 128, MixBlue = 128;
  TColor MixColor = 0x808080;
  bool HexMode = false;
  bool BrightnessActive = true;
  bool BrightnessFollows = true;
  static std::int32_t LastBrightness;
  std::int32_t Selected = -10;
  QString SavedName;

  // ---- components
  QMenuBar* MainMenu1 = nullptr;
  QMenu *Menu1 = nullptr, *Options1 = nullptr, *ChangPalette1 = nullptr;
  QAction *Done1 = nullptr, *Save1 = nullptr, *Open1 = nullptr, *UseInChart1 = nullptr,
          *Hex1 = nullptr, *New1 = nullptr, *Original1 = nullptr;
  std::array<QLineEdit*, 10> ColorName{};
  std::array<QLineEdit*, 10> PrintID{};
  QSlider *RedTBar = nullptr, *GreenTbar = nullptr, *BlueTBar = nullptr, *BrightTBar = nullptr;
  QLineEdit *RedEdit = nullptr, *GreenEdit = nullptr, *BlueEdit = nullptr;
  TPaletteImage *AddColor = nullptr, *RedIm = nullptr, *BluIm = nullptr, *GrnIm = nullptr,
                *TopIm = nullptr;
  QToolButton *AddBtn = nullptr, *EditBtn = nullptr, *DeleteBtn = nullptr, *ReplaceBtn = nullptr;

  // ---- a colour's bead finish (Pallet_Finish.cpp): the context menu of the
  // swatch in slot (1 to 10); none when the slot is empty or the list is no chart's
  QMenu* FinishMenu(int slot);
  void BuildFinishMenus();

  // ---- palette sources (Pallet.cpp)
  void SetPalette(std::shared_ptr<TColorList> list);
  void ResetPalette();
  void SavePalette();
  void OpenPalette();
  void New1Click() { ResetPalette(); }
  void Original1Click();
  void Save1Click() { SavePalette(); }
  void Open1Click() { OpenPalette(); }
  void UseInChart1Click();
  void Done1Click();
  // Shown beside the frame, which stays usable; false when already on screen.
  void ShowModeless();
  // Shown modally; false (nothing happens) when already on screen.
  bool ShowModal();

  // ---- paging and selection (Pallet_Page.cpp)
  void ShowPage(TPageMove move) override;
  void ToggleSlot(int k);
  void UnselectAll();
  void UpdateButtons();
  void AddToPalette();
  void AppendColor();
  void EditBtnClick();
  void ReplaceBtnClick();
  void DeleteBtnClick();
  void AddBtnClick() { AddToPalette(); }

  // ---- the mixer (Pallet_Mixer.cpp)
  void PaintMix();
  static QString ToHex(std::uint8_t value);
  void RedTBarChange();
  void GreenTbarChange();
  void BlueTBarChange();
  void BrightTBarChange();
  void Hex1Click();
  // Sets the three component bars to color and runs their changes.
  void PickColor(TColor color);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowSlotEntry(int k, const TColorEntry* entry) override;

private:
  void BuildWindow();
  void BuildMenus();
  void BuildSlots(QWidget* area);
  void BuildMixer(QWidget* area);
  void BuildButtons(QWidget* area);
  void ConnectMixer();
  void DrawSlot(int k);
  void SetSlotLook(int k, bool selected);
  void ComponentChange(QSlider* bar, std::uint8_t& field, QLineEdit* edit);
  void SetBarQuietly(QSlider* bar, int value);
  // Naming and print identifiers (Pallet_Page.cpp).
  void NameEnter(int k);
  void NameExit(int k);
  void NameCommit(int k);
  void PrintIdExit(int k);
  // Tells the host that the working list changed in place.
  void ListChanged();
  TColorEntry* EntryAt(std::int32_t p);

  std::shared_ptr<TColorList> OwnList;
};

extern TPalletChange* PalletChange;
