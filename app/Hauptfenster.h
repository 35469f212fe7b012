#pragma once

// The main window: the parameter panel on the left, the OpenGL view to its
// right, the menus, and the handlers behind them. It is also the window as
// the tree file, texture and leaf import logic sees it (Dateifenster).

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Bedienelemente.h"
#include "files/Baumdokument.h"
#include "files/Dateifenster.h"
#include "files/OffenerBaum.h"
#include "base/Fensterzustand.h"
#include "geometry/Vektor.h"
#include "render/Baumzeichner.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class TAnsicht;
class TJaNeinDlg;
class TLanDlg;
class Baumakte;
class Stufenanzeige;
class Tippregel;
class Windbedienung;
enum class Aenderungsart;
enum class Schalter;
class QUndoStack;

// What a file dialog is asked for.
struct Dateiwahl {
  bool Speichern = false;
  QString Titel;
  QString Filter;     // Qt filter text, e.g. "tree-file (*.dryx)"
  QString Dateiname;  // name offered, e.g. the open tree's; never a pattern
};

class Hauptfenster : public QMainWindow, public Dateifenster {
  Q_OBJECT
public:
  // `programmverzeichnis`: where the default textures, a shipped
  // "Ramivo.ini" and the export scratch files lie; `konfigurationsverzeichnis`:
  // the user's "Ramivo.ini", read first and the one written. Both end with a
  // separator.
  Hauptfenster(const QString& programmverzeichnis, const QString& konfigurationsverzeichnis,
         QWidget* parent = nullptr);
  explicit Hauptfenster(const QString& programmverzeichnis, QWidget* parent = nullptr)
      : Hauptfenster(programmverzeichnis, programmverzeichnis, parent) {}
  ~Hauptfenster() override;

  void DialogeSetzen(TLanDlg* lanDlg, TJaNeinDlg* jaNeinDlg);

  // --- Seams: the dialogs a test answers without a modal loop. ---------
  // Colour dialog: the chosen colour, or nothing when cancelled.
  std::function<std::optional<QColor>()> Farbwahl;
  // The colour the colour dialog last opened at.
  QColor FarbdialogStart;
  // File dialog: the chosen path, or empty when cancelled.
  std::function<QString(const Dateiwahl&)> Dateiauswahl;
  // Message box with one OK button.
  std::function<void(const QString&)> Meldungsanzeige;
  // Choice among items, one preselected: the chosen index, or nothing when
  // cancelled.
  std::function<std::optional<int>(const QString& frage, const QStringList& eintraege, int vorwahl)>
      Auswahlfrage;
  // The unsaved-changes question (save / discard / cancel).
  enum class Sicherungsantwort { Speichern, Verwerfen, Abbrechen };
  std::function<Sicherungsantwort(const QString&)> Sicherungsfrage;
  // A dropped picture: Blatttextur, Borketextur, or 0 to cancel.
  std::function<int(const QString&)> Bildartfrage;

  // --- Window state. ---------------------------------------------------
  std::string Programmverzeichnis;
  std::string Konfigurationsverzeichnis;
  Fensterzustand Ansichtszustand;
  bool Gezeichnet = false;
  bool AnsichtZuruecksetzen = false;
  int MausX = 0;
  int MausY = 0;
  int TiefeMausY = 0;

  bool GlBereit() const { return m_glBereit; }
  TAnsicht* Ansicht() const { return m_ansicht; }
  // The tree view's renderer (cache, buffers, textures).
  Baumzeichner& Zeichner() { return m_zeichner; }
  // The level of detail the view shows, and its lower level while moving.
  Stufenanzeige& Stufen() { return *m_stufen; }

  // --- Controls. -------------------------------------------------------
  // Bedienfeld lies in a scroll area, so every control can be reached however
  // low the window is.
  QScrollArea* PanelRollbereich = nullptr;
  QWidget* Bedienfeld = nullptr;
  QTabWidget* Seiten = nullptr;
  QWidget* Baumseite = nullptr;
  QWidget* Blattseite = nullptr;

  QLineEdit *EditAnzahlKnoten = nullptr, *EditRekursionStop = nullptr, *EditAnzahlZweige = nullptr,
            *EditKippwinkel = nullptr, *EditBlattwinkel = nullptr, *EditDrehwinkel = nullptr,
            *EditVerhNaechster = nullptr, *EditVerhSeitenast = nullptr, *EditLaenge = nullptr,
            *EditRadius = nullptr, *EditMinRad = nullptr, *EditAnzahlSeiten = nullptr,
            *EditAnzahlSegmente = nullptr, *EditZufall = nullptr, *EditGravitation = nullptr,
            *EditGravitationBlaetter = nullptr, *EditBiegung_x = nullptr, *EditBiegung_z = nullptr,
            *EditBlattgroesse = nullptr, *EditBlattbreite = nullptr, *EditAnzahlBlaetter = nullptr,
            *EditBlattStufen = nullptr;
  TUpDown *UpDownAnzahlKnoten = nullptr, *UpDownRekursionStop = nullptr,
          *UpDownAnzahlZweige = nullptr, *UpDownKippwinkel = nullptr, *UpDownBlattwinkel = nullptr,
          *UpDownDrehwinkel = nullptr, *UpDownVerhNaechster = nullptr,
          *UpDownVerhSeitenast = nullptr, *UpDownLaenge = nullptr, *UpDownRadius = nullptr,
          *UpDownMinRad = nullptr, *UpDownAnzahlSeiten = nullptr, *UpDownAnzahlSegmente = nullptr,
          *UpDownZufall = nullptr, *UpDownGravitation = nullptr,
          *UpDownGravitationBlaetter = nullptr, *UpDownBiegung_x = nullptr,
          *UpDownBiegung_z = nullptr, *UpDownBlattgroesse = nullptr, *UpDownBlattbreite = nullptr,
          *UpDownAnzahlBlaetter = nullptr, *UpDownBlattStufen = nullptr;
  QLabel *BeschriftungAnzahlZweige = nullptr, *BeschriftungAnzahlKnoten = nullptr, *BeschriftungZufall = nullptr, *BeschriftungVerhNaechster = nullptr,
         *BeschriftungKippwinkel = nullptr, *BeschriftungLaenge = nullptr, *BeschriftungRadius = nullptr, *BeschriftungAnzahlSeiten = nullptr,
         *BeschriftungBlattgroesse = nullptr, *BeschriftungVerhSeitenast = nullptr, *BeschriftungDrehwinkel = nullptr, *BeschriftungAnzahlBlaetter = nullptr,
         *BeschriftungBlattStufen = nullptr, *BeschriftungGravitation = nullptr, *BeschriftungBiegung_x = nullptr, *BeschriftungAnzahlSegmente = nullptr,
         *BeschriftungBlattDreiecke = nullptr, *BeschriftungRekursionStop = nullptr, *BeschriftungTopologie = nullptr, *BeschriftungMinRad = nullptr,
         *BeschriftungBiegung_z = nullptr, *BeschriftungBlattwinkel = nullptr;

  QCheckBox* CheckBoxMittelast = nullptr;
  QPushButton* ButtonStammFarbe = nullptr;
  QPushButton* ButtonZufall_neu = nullptr;
  QCheckBox* CheckBoxBlaetter = nullptr;
  QPushButton* ButtonBlattFarbe = nullptr;
  QPushButton* ButtonHgFarbe = nullptr;

  QLineEdit* Edit_BLATT_Anzahldreiecke = nullptr;
  TUpDown* UpDown_BLATT_Anzahldreiecke = nullptr;
  QPushButton* ButtonFaecher = nullptr;
  QPushButton* ButtonMittelpunkt = nullptr;
  QPushButton* ButtonGitter = nullptr;
  QPushButton* ButtonTrimm = nullptr;
  QLabel* LabelPunkttiefe = nullptr;
  QLabel* LabelPunkttiefemm = nullptr;

  QRadioButton* RadioButton_schattiert = nullptr;
  QRadioButton* RadioButton_Drahtgitter = nullptr;
  QCheckBox* CheckBoxTextur_zeigen = nullptr;
  QCheckBox* CheckBoxAlpha = nullptr;
  QCheckBox* CheckBox_Kappen = nullptr;
  QLabel* LabelDryx = nullptr;
  QLabel *LabelZweige = nullptr, *LabelAnzahlZweige = nullptr;
  QLabel *LabelBlaetter = nullptr, *LabelAnzahlBlaetter = nullptr;
  QLabel *LabelDreiecke = nullptr, *LabelAnzahlDreiecke = nullptr;
  QLabel* LabelBlattTextur = nullptr;
  QPushButton* ButtonBlattTexturLoeschen = nullptr;
  QLabel* LabelBorkeTextur = nullptr;
  QPushButton* ButtonBorkeTexturLoeschen = nullptr;
  // Status bar: the last message, then the three counters.
  QLabel* StatusMeldungLabel = nullptr;
  QLabel *StatusZweige = nullptr, *StatusBlaetter = nullptr, *StatusDreiecke = nullptr;

  QMenu* Datei_laden = nullptr;
  QMenu* Datei_speichern = nullptr;
  QAction *MENU_Dryx_laden = nullptr, *MENU_Borke_Textur_laden = nullptr,
          *MENU_Blatt_Textur_laden = nullptr, *MENU_WRL_laden = nullptr, *MENU_Ende = nullptr;
  QAction *saveDryx = nullptr, *saveVRML2 = nullptr, *saveGlb = nullptr, *saveObj = nullptr;
  QAction* saveKette = nullptr;  // the chain of levels of detail

  // The parameter edits and up-downs in the order of CParameterSatz.
  std::array<QLineEdit*, AnzahlParameter> ParameterEdits{};
  std::array<TUpDown*, AnzahlParameter> ParameterUpDowns{};

  // --- View and help menus (Hilfemenue.cpp). ---------------------------
  QMenu *Ansichtmenue = nullptr, *Hilfe = nullptr;
  QAction *MENU_Bild_speichern = nullptr, *MENU_Ansicht_zuruecksetzen = nullptr,
          *MENU_Baum_einpassen = nullptr,
          *MENU_Kuerzel = nullptr, *MENU_Anleitung = nullptr, *MENU_Ueber = nullptr;
  // The wind switch, strength and direction (Windbedienung.cpp).
  Windbedienung* Wind = nullptr;
  // Turn kept, shift and distance chosen so that the whole tree is in view.
  void BaumEinpassen();
  float AnsichtSeitenverhaeltnis() const;
  // The tree's whole box, axis cross included, is in the view now.
  bool BaumGanzImBild();
  // After a change: a tree that was whole in the view and grew out of it is
  // framed again (turn kept). A view the user zoomed into stays as it is.
  void GanzHalten();
  // Writes the frame the view shows as a PNG picture, after asking where.
  bool AnsichtAlsBildSpeichern();
  // Every menu shortcut with its entry, one a line.
  QString KuerzelText() const;
  void HilfemenueTexteSetzen();

  // --- Handlers. -------------------------------------------------------
  void EditChange();
  void EditChangeBLATT();
  void CheckBoxMittelastClick();
  void CheckBoxBlaetterClick();
  void CheckBox_KappenClick();
  void CheckBoxTextur_zeigenClick();
  void CheckBoxAlphaClick();
  void ButtonZufall_neuClick();
  void SeiteGewechselt();
  void RadioButton_schattiertClick();
  void RadioButton_DrahtgitterClick();
  void ButtonBlattFarbeClick();
  void ButtonStammFarbeClick();
  void ButtonHgFarbeClick();
  void ButtonFaecherClick();
  void ButtonMittelpunktClick();
  void ButtonGitterClick();
  void ButtonTrimmClick();
  void ButtonBlattTexturLoeschenClick();
  void ButtonBorkeTexturLoeschenClick();
  void MENU_Dryx_ladenClick();
  void MENU_Borke_Textur_ladenClick();
  void MENU_Blatt_Textur_ladenClick();
  void MENU_WRL_ladenClick();
  void MENU_EndeClick();
  void saveDryxClick();
  void saveVRML2Click();
  void ExportSpeichern(const QString& filter, const QString& endung);
  // The chain of levels of detail in one file, with a progress dialog
  // (Kettenexport.cpp).
  void KetteSpeichern();
  void Aktiviert();
  void TasteGedrueckt(int key);
  void SpracheAnwenden();

  // --- Panel, status bar and textures (not in the original form). ------
  // The panel as wide as its texts need; after the texts changed.
  void PanelbreiteAnpassen();
  // Tooltips with meaning and range, from the language table.
  void KurzhilfenSetzen();
  // Counts the tree when the leaf page hides it, then shows the counters.
  void ZaehlerNachzaehlen();
  // The last message, in the status bar.
  void StatusMeldung(const QString& text);
  // "show texture" unticked and greyed out while no texture is loaded.
  void TexturanzeigeAbgleichen();
  // After a tree was saved to `baumpfad`: offers to copy the loaded
  // pictures beside it where it would not find them.
  void BilderBeimSpeichernAnbieten(const QString& baumpfad);

  // --- The view (called by TAnsicht). -----------------------------------
  // Start-up work that needs the GL context; false when the context does
  // not offer the fixed-function pipeline.
  bool GlEinrichten();
  void AnsichtZeichnen();
  void Dryx_zeichnen();
  void MausGedrueckt(Qt::MouseButtons tasten, int x, int y);
  void MausBewegt(Qt::MouseButtons tasten, int x, int y);
  void MausLosgelassen();
  void MausRad(int delta);
  // Object coordinates under a view position, through the matrices of the
  // last paint.
  CVektor Maus_zu_Objekt(int x, int y, float z) const;
  // The reverse: where an object point lies in the view (logical pixels).
  QPointF Fensterposition(float x, float y, float z) const;
  const double* Projektionsmatrix() const { return m_projektion; }

  // Runs the rebuild; a refused rebuild is shown once the handler is done.
  void Neuaufbauen();
  int NeuaufbauZaehler = 0;  // rebuilds run through Neuaufbauen

  // --- The document: undo, its file, the unsaved-changes question
  // (Dokument.cpp). ------------------------------------------------------
  QMenu* Bearbeiten = nullptr;
  QMenu* MENU_Zuletzt = nullptr;
  QAction *MENU_Neu = nullptr, *MENU_Speichern = nullptr, *MENU_Rueckgaengig = nullptr,
          *MENU_Wiederholen = nullptr;
  QUndoStack& Verlauf();
  // The open tree file; empty for a new tree.
  QString Dokumentpfad() const { return m_dokumentpfad; }
  bool Geaendert() const;
  // The open tree: its document value and history.
  Baumakte& Akte() { return *m_akte; }
  // The tree the document is shown as (Baumakte::Baum).
  OffenerBaum& Geoeffnet();
  // Hands a change the leaf logic just made to the program's leaf,
  // textures or colours to the document as one step (a drag, a generator
  // button, trimming, an import, a texture).
  void Festhalten(const QString& name, int zusammenfassen = -1);
  void Festhalten(const QString& name, int zusammenfassen, Aenderungsart art);
  // The document stands (start-up is complete): intents go to it.
  bool AkteBereit() const { return m_akte && m_startdokument; }
  // Typed text waiting for the pause in typing.
  bool TippenAusstehend() const;
  // The words of parameter `index`'s label, in the language.
  QString ParameterBeschriftung(int index) const;
  // The document the program holds now.
  Baumdokument DokumentJetzt();
  // Asks about unsaved changes; true when the caller may go on (saved or
  // discarded), false when the user cancelled or saving failed.
  bool AenderungenSichern();
  // Opens a tree file as the document after the unsaved-changes question.
  // `alsVorlage`: the tree is taken but stays untitled (a preset), so
  // saving asks for a file. False when cancelled or refused.
  bool BaumOeffnen(const QString& pfad, bool alsVorlage = false);
  // The start-up tree, after the unsaved-changes question.
  bool NeuerBaum();
  bool Speichern();       // to the open file; asks for one for a new tree
  bool SpeichernUnter();  // asks for a file
  // A file dropped on the window: a tree file opens, a VRML file becomes the
  // leaf, a picture becomes a texture after asking which.
  void DateiAblegen(const QString& pfad);
  // The loads behind the menus, without their dialogs; each is one step
  // (the tree file: a new document, see BaumOeffnen).
  bool TexturDateiLaden(const QString& pfad, int art);
  bool BlattobjektLaden(const QString& pfad);
  bool DryxDateiLaden(const QString& pfad);
  // Opens `pfad` once the start-up tree stands (the command line).
  void BeimStartOeffnen(const QString& pfad) { m_startdatei = pfad; }
  // Start-up is complete: the undo history begins here.
  void StartAbgeschlossen();
  // Texts of the document's menu entries and the caption, in the language.
  void DokumentTexteSetzen();
  // Typed text of the parameter edit `index` / the leaf count edit changed.
  void ParameterTextGeaendert(int index);
  void BlattzahlTextGeaendert();
  // The field's text as an intent: after the pause in typing, or (final)
  // on Enter, on leaving the field, or when the program set it.
  void ParameterAnwenden(int index, bool endgueltig);
  void BlattzahlAnwenden(bool endgueltig);

  // --- Dateifenster. ---------------------------------------------------
  Textfeld& Parameterfeld(int index) override { return m_parameterfelder.at(index); }
  bool Mittelast() const override;
  bool Kappen() const override;
  bool Blaetter() const override;
  void NeuZeichnen() override;
  Textfeld& Dreieckzahlfeld() override { return m_dreieckzahlfeld; }
  void DreieckzahlPosition(int32_t wert) override;
  void DreieckzahlAktivieren(bool an) override;
  void TrimmAktivieren(bool an) override;
  Fensterzustand& Zustand() override { return Ansichtszustand; }
  void MittelastSetzen(bool an) override;
  void KappenSetzen(bool an) override;
  void BlaetterSetzen(bool an) override;
  void TexturZeigenAnbieten() override;
  void BlattTexturLabel(const std::string& text) override;
  void BorkeTexturLabel(const std::string& text) override;
  void DryxLabel(const std::string& text) override;
  bool BaumseiteAktiv() const override;
  void SeiteZeigen(bool baumseite) override;
  void Meldung(const std::string& text) override;

protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  void PanelAufbauen();
  void MenueAufbauen();
  void HilfemenueAufbauen();
  void AnleitungOeffnen();
  // A message with one OK button that is no warning.
  void Meldungsfenster(const QString& text);
  void StatusleisteAufbauen();
  // An edit with its arrows, laid out in `zeile`.
  QLineEdit* ParameterEdit(const char* name, QWidget* zeile);
  void ZaehlerZeigen();
  // True when the values in the edits describe a tree large enough for
  // its rebuild to show the busy cursor.
  bool GrosserNeuaufbau();
  void WarteCursorBeenden();
  void WarteCursorSetzen();
  // A frame reached the screen.
  void BildGezeigt();
  // Hands the tree, pictures and view state to the renderer.
  void ZeichnerEinstellen();
  // The counters of the pass just drawn.
  void ZaehlerUebernehmen();
  std::optional<QColor> FarbeWaehlen(const Farbe& jetzt);
  // A switch's intent; false when the tree would be too large.
  bool SchalterWollen(Schalter schalter, bool an, const QString& name);
  QString DateiWaehlen(const Dateiwahl& wahl);
  QString SpeicherpfadWaehlen(const QString& filter, const QString& endung);
  bool UeberschreibenErlaubt(const QString& pfad);
  void TexturMenue(int art, const char* key);
  void DokumentEinrichten();
  // BaumOeffnen without the question.
  bool DokumentLaden(const QString& pfad, bool alsVorlage);
  void DokumentEinsetzen(const Baumdokument& dokument);
  // The document changed: the program follows it.
  void DokumentZeigen(Aenderungsart art);
  // Refused typed text: the field and the document go back to the value
  // the typing started from.
  void TippenVerwerfen(int index);
  void TippsitzungBeenden(int index);
  // The busy cursor for a document whose tree takes a while to show.
  void WarteCursorFuer(const Baumdokument& dokument);
  void TitelSetzen();
  void ZuletztMenueFuellen();

  TAnsicht* m_ansicht = nullptr;
  TLanDlg* m_lanDlg = nullptr;
  TJaNeinDlg* m_jaNeinDlg = nullptr;
  std::array<Editfeld, AnzahlParameter> m_parameterfelder;
  Editfeld m_dreieckzahlfeld;
  bool m_glBereit = false;
  bool m_startErledigt = false;
  bool m_imNeuaufbau = false;
  // Messages shown so far: a file operation that reported something keeps
  // that report in the status bar instead of its own "Loaded:".
  int m_meldungszahl = 0;
  // The number of the tree's geometry the view draws: raised by every
  // document change that can reach the geometry, every rebuild and every
  // new leaf, so the view refills its cache without comparing inputs.
  uint64_t m_geometriestand = 0;
  void GeometrieGeaendert() { m_zeichner.StandSetzen(++m_geometriestand); }
  bool m_warteCursor = false;  // a large rebuild waits for its first frame
  // A frame was drawn while the busy cursor was on: the next buffer swap
  // shows the new tree and ends the cursor.
  bool m_warteBildGemalt = false;
  // Triangles from which a rebuild shows the busy cursor: about a tenth of
  // a second of growing, filling and drawing here.
  static constexpr uint64_t GrosseDreieckzahl = 150000;
  Baumzeichner m_zeichner;
  std::unique_ptr<Stufenanzeige> m_stufen;
  std::unique_ptr<Baumakte> m_akte;
  // Set while a change the program already shows goes into the document.
  bool m_programmZeigtAkte = false;
  std::array<Tippregel*, AnzahlParameter> m_tippregeln{};
  Tippregel* m_blattzahlregel = nullptr;
  // Per parameter field: the value its current typing started from.
  std::array<std::optional<int32_t>, AnzahlParameter> m_tippbeginn{};
  Bildvorrat m_bildvorrat;
  std::optional<Baumdokument> m_startdokument;
  QString m_dokumentpfad;
  QString m_startdatei;
  // Loading a tree file changes the program in many small steps; none of
  // them is a step of its own.
  int m_ohneAufzeichnung = 0;
  // Name of the step a leaf-point drag makes, once it moved something.
  QString m_zugname;
  // Matrices and viewport the last paint left, for unprojection.
  double m_modelview[16] = {};
  double m_projektion[16] = {};
  int m_viewport[4] = {0, 0, 1, 1};
};

// True when |ax - bx| <= tol and |ay - by| <= tol.
bool Punkt_nahe(float ax, float ay, float bx, float by, float tol);

// Caption of the main window.
inline constexpr const char* Fenstertitel = "Ramivo  1.0120";
