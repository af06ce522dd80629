#include "FootprintGenerator_BaseTypes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <variant>

#include "PCBProcs.h"
#include "Pcbclass.h"
#include "RT_ClientServerInterface.h"
#include "RT_PCB.h"
#include "RT_PCBProcs.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- life cycle

TFootprintGenerator::~TFootprintGenerator() = default;

void TFootprintGenerator::Create(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                 TExternalFormComponent* APreviewControl) {
  PackageDefinition.reset();
  FootprintDefinition.reset();
  CentreX = 0;
  CentreY = 0;
  CreateDefinitions();
  if (!PackageDefinition || !FootprintDefinition) throw std::logic_error("CreateDefinitions made no definitions");
  PackageDefinition->Load(Prefix);
  FootprintDefinition->Load(Prefix);
  SaveOnDestroy = true;
  OptionsPrefix = Prefix;
  Painter = std::move(APainter);
  PreviewControl = APreviewControl;
  SetStartValues();
}

void TFootprintGenerator::SetStartValues() {
  SetAssemblyLayer(69);
  SetAssemblyLineWidth(0.1);
  SetAssemblyEnabled(true);
  SetCourtyardLayer(71);
  SetCourtyardLineWidth(0.1);
  SetCourtyardEnabled(true);
  SetSilkscreenLineWidth(0.2);
  SetSilkscreenEnabled(true);
  SetComponentBodyEnabled(true);
  SetComponentBodyLayer(69);
  SetPadShape(1);
  for (bool* Box : PackageBoxes())
    if (Box) *Box = true;
}

void TFootprintGenerator::RunCreate(const std::string& Prefix, IPtr<IExternalForm> APainter,
                                    TExternalFormComponent* APreviewControl) {
  try {
    Create(Prefix, std::move(APainter), APreviewControl);
    if (FootprintDefinition) DrawingDefaults_ = *FootprintDefinition;
  } catch (...) {
    // The half-made generator goes through the normal destruction (its own failure is
    // secondary); the owner's smart pointer then only deletes it.
    try {
      SaveDefinitionsOnDestroy();
    } catch (...) {
    }
    throw;
  }
}

TFootprintGeneratorPtr TFootprintGenerator::CreateWithoutUnusableValues(
    const std::function<TFootprintGenerator*()>& New, const std::vector<TStoredKey>& Taken, const std::string& Prefix,
    IPtr<IExternalForm> APainter, TExternalFormComponent* APreviewControl) {
  // Whether the family starts with the keys Ignored read as their defaults. A trial writes
  // nothing to the store: what a failing one saves on its way out goes to a snapshot of its own.
  auto starts = [&](const std::vector<TStoredKey>& Ignored, std::string* Why) {
    TIgnoreStoredValues ignore(Ignored);
    TOptionsSnapshot sink;
    TOptionsSnapshotScope scope(sink);
    try {
      TFootprintGeneratorPtr g(New());
      g->RunCreate(Prefix, nullptr, nullptr);
      g->SaveOnDestroy = false;
      return true;
    } catch (const std::exception& e) {
      if (Why) *Why = e.what();
      return false;
    }
  };
  std::vector<TStoredKey> ignored = Taken;
  std::string why;
  if (!starts(ignored, &why)) {
    // Not even the family's defaults for all of them start it: every value is a default.
    StoredValuesDropped().push_back({Prefix, why});
    TIgnoreStoredValues defaults;
    TFootprintGeneratorPtr g(New());
    g->RunCreate(Prefix, std::move(APainter), APreviewControl);
    return g;
  }
  // Each stored value in turn is taken again; one the family can't start from with the others
  // stays at its default. A value is said with the reason it was refused.
  std::vector<std::pair<TStoredKey, std::string>> refused;
  for (const TStoredKey& k : Taken) {
    ignored.erase(std::find(ignored.begin(), ignored.end(), k));
    if (starts(ignored, &why)) continue;
    ignored.push_back(k);
    refused.emplace_back(k, why);
  }
  TFootprintGeneratorPtr g;
  {
    TIgnoreStoredValues ignore(ignored);
    g.reset(New());
    g->RunCreate(Prefix, std::move(APainter), APreviewControl);
  }
  for (auto& [k, reason] : refused) {
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    NoteUnreadStoredValue(k.Section, k.Key, k.Text, "makes a footprint that cannot be built (" + reason + ")");
  }
  return g;
}

TDefinitionsSnapshot::TDefinitionsSnapshot() = default;
TDefinitionsSnapshot::~TDefinitionsSnapshot() = default;

void TFootprintGenerator::KeepDefinitions(TDefinitionsSnapshot& Snapshot) {
  if (!Snapshot.Copy_ && NewDefinitionsCopy_) Snapshot.Copy_ = NewDefinitionsCopy_();
  Snapshot.Copied_ = Snapshot.Copy_ && Snapshot.Copy_->Take(*this);
  Snapshot.Stored_.Clear();
  if (Snapshot.Copied_) return;
  KeepDefinitions(Snapshot.Stored_);
  if (auto f = GetFootprintDefinition()) Snapshot.Drawing_ = *f;
}

void TFootprintGenerator::KeepDefinitions(TOptionsSnapshot& Snapshot) {
  Snapshot.Clear();
  TOptionsSnapshotScope scope(Snapshot);
  if (auto p = GetPackageDefinition()) p->Save(OptionsPrefix);
  if (auto f = GetFootprintDefinition()) f->Save(OptionsPrefix);
}

void TFootprintGenerator::RestoreDefinitions(TDefinitionsSnapshot* Snapshot) {
  if (Snapshot && Snapshot->Copied_) {
    Snapshot->Copy_->Give(*this);
  } else {
    std::unique_ptr<TDefinitionsCopy> fresh;
    if (!Snapshot && NewDefinitionsCopy_) fresh = NewDefinitionsCopy_();
    if (fresh) fresh->GiveNew(*this);
    {
      std::optional<TOptionsSnapshotScope> scope;
      std::optional<TIgnoreStoredValues> defaults;
      if (Snapshot)
        scope.emplace(Snapshot->Stored_);
      else
        defaults.emplace();
      if (auto p = GetPackageDefinition()) p->Load(OptionsPrefix);
      if (auto f = GetFootprintDefinition()) f->Load(OptionsPrefix);
    }
    // The drawing settings are in no store: as kept, or as the family starts them.
    if (auto f = GetFootprintDefinition()) *f = Snapshot ? Snapshot->Drawing_ : DrawingDefaults_;
  }
  DefinitionsRestored();
  Calculate();
}

void TFootprintGenerator::SaveDefinitionsOnDestroy() {
  if (DestroyStarted_) return;
  DestroyStarted_ = true;
  std::exception_ptr failure;
  if (SaveOnDestroy) {
    try {
      if (auto p = GetPackageDefinition()) p->Save(OptionsPrefix);
      if (auto f = GetFootprintDefinition()) f->Save(OptionsPrefix);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  try {
    FreeDefinitions();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

void TFootprintGeneratorDeleter::operator()(TFootprintGenerator* Generator) const noexcept {
  if (!Generator) return;
  try {
    Generator->SaveDefinitionsOnDestroy();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Saving the footprint generator's values failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Saving the footprint generator's values failed\n");
  }
  delete Generator;
}

void TFootprintGenerator::Free(TFootprintGeneratorPtr Generator) {
  if (!Generator) return;
  std::exception_ptr failure;
  try {
    Generator->SaveDefinitionsOnDestroy();
  } catch (...) {
    failure = std::current_exception();
  }
  Generator.reset();
  if (failure) std::rethrow_exception(failure);
}

void TFootprintGenerator::CalculateFootprintName() { SetFootprintName(""); }
void TFootprintGenerator::CalculateDescription() { SetDescription(""); }

// ---------------------------------------------------------------- building

IPtr<IPCB_LibComponent> TFootprintGenerator::BuildLibraryComponent(const IPtr<IPCB_Library>& Library,
                                                                   double HeightMM) {
  TPcbServerScope Scope;  // one server look-up for the whole footprint
  auto comp = NewLibraryComponent(Library, GetFootprintName());
  OleCheck(comp->SetDescription(GetDescription()), "SetDescription");
  OleCheck(comp->SetHeight(MMToBoardCoord(HeightMM)), "SetHeight");
  BeginLibraryComponent();
  try {
    BuildFootprint(comp);
  } catch (...) {
    // Leave no half-drawn footprint behind: close the bracket, take the component out.
    try {
      EndLibraryComponent();
    } catch (...) {
    }
    if (Library) {
      try {
        Library->RemoveComponent(comp.get());
        Library->DeRegisterComponent(comp.get());
      } catch (...) {
      }
    }
    throw;
  }
  EndLibraryComponent();
  SetReferencePoint(Library, CentreX, CentreY);
  return comp;
}

namespace {

IPtr<IClient> RequireClient() {
  auto c = GetClient();
  if (!c) throw EOleError(E_UNEXPECTED, "No host client");
  return c;
}

IPtr<IPCB_ServerInterface> RequireServer() {
  auto s = GetPCBServer();
  if (!s) throw EOleError(E_UNEXPECTED, "The PCB server is not running");
  return s;
}

void FinishBoard(const IPtr<IPCB_Library>& Library) {
  IPtr<IPCB_Board> board;
  OleCheck(Library->GetBoard(board.put()), "GetBoard");
  if (!board) return;
  OleCheck(board->DispatchMessage(0), "DispatchMessage");
  OleCheck(board->ViewManager_FullUpdate(), "ViewManager_FullUpdate");
  OleCheck(board->ViewManager_UpdateLayerTabs(), "ViewManager_UpdateLayerTabs");
  if (auto prim = Supports<IPCB_Primitive>(board)) OleCheck(prim->GraphicallyInvalidate(), "GraphicallyInvalidate");
  else OleCheck(board->GraphicalView_ZoomRedraw(), "GraphicalView_ZoomRedraw");
}

// User input may separate folders with "\".
std::string NativePath(std::string Path) {
  for (char& c : Path)
    if (c == '\\') c = '/';
  return Path;
}

std::string WithPcbLibExtension(const std::string& FileName) {
  fs::path p(NativePath(FileName));
  p.replace_extension(".PcbLib");
  return p.string();
}

bool SameObject(IInterface* a, IInterface* b) {
  if (!a || !b) return false;
  auto ua = Supports<IInterface>(a);
  auto ub = Supports<IInterface>(b);
  return ua.get() == ub.get();
}

}  // namespace

void TFootprintGenerator::RequirePlausiblePackage() {
  TPackageCheck Values;
  CheckPackage(Values);
  if (!Values.Empty()) throw EImpossibleFootprint("no real part has " + Values.Text());
}

EImpossibleFootprint::EImpossibleFootprint(const std::string& APads, std::shared_ptr<const TOverlapCause> ACause)
    : EImpossibleFootprint(APads, " would overlap", std::move(ACause)) {}

EImpossibleFootprint::EImpossibleFootprint(const std::string& APads, const std::string& AFault,
                                           std::shared_ptr<const TOverlapCause> ACause)
    : std::runtime_error(APads + AFault + (ACause && !ACause->Empty() ? ": " + ACause->Text() : "")),
      Pads(APads),
      Fault(AFault),
      Cause(std::move(ACause)) {}

TOverlapCause TFootprintGenerator::ExplainSize(const TPadOverlap::TPad& Pad) {
  // What makes a size of 0 or less is a size of 0 or less, or a goal below 0; failing those, all
  // that size it. Only what the person gave is named: the package's inputs, and the fillet goals
  // only while they are given (the box unticked, the row's goal columns), not the goals the
  // family takes from its own table.
  std::vector<TOverlapCause::TInput> Inputs, Making;
  auto Take = [&](const TOverlapCause::TInput& I, bool Makes) {
    for (const TOverlapCause::TInput& J : Inputs)
      if (I.Field ? J.Field == I.Field : J.Name == I.Name) return;
    Inputs.push_back(I);
    if (Makes) Making.push_back(I);
  };
  TOptionsSnapshot Values;
  KeepDefinitions(Values);
  const auto* FromTable = Values.Find(OptionsPrefix + " Footprint Data", "CalculateFootprintValuesFromFillets");
  const bool GoalsGiven = !(FromTable && std::holds_alternative<bool>(*FromTable) && std::get<bool>(*FromTable));
  for (const bool Width : {true, false}) {
    const double Size = Width ? Pad.Width : Pad.Length;
    // A size the board can't hold is none, as the pad check counts it.
    if (Size >= 1 || (Size > 0 && MMToBoardCoord(Size) > 0)) continue;
    TOverlapCause::TSide Said;
    try {
      ExplainPadSize(Pad, Width, Said);
    } catch (const std::exception&) {
    }
    for (const TOverlapCause::TInput& I : Said.Inputs) Take(I, !(I.Value > 0));
    // The solder fillet goals of that way, the inputs that may be below 0: the side goals
    // across the lead, the toe and heel goals along it.
    if (!GoalsGiven) continue;
    const std::string Section = OptionsPrefix + " Package Data";
    for (const char* Key : Width ? std::vector<const char*>{"JSmin", "JS1min", "JS2min", "JS3min"}
                                 : std::vector<const char*>{"JTmin", "JHmin", "JH1min", "JH2min"})
      if (const auto* V = Values.Find(Section, Key); V && std::holds_alternative<double>(*V)) {
        TOverlapCause::TInput I;
        I.Name = Key;
        I.Value = std::get<double>(*V);
        Take(I, !(I.Value >= 0));
      }
  }
  TOverlapCause Cause;
  Cause.OfSize = true;
  Cause.Pads.Inputs = Making.empty() ? Inputs : Making;
  return Cause;
}

void TFootprintGenerator::ExplainPadSize(const TPadOverlap::TPad& Pad, bool Width, TOverlapCause::TSide& Side) {
  // The pad and its twin a millimetre along its own X axis (its width) or Y axis (its length).
  const double Turn = Pad.Rotation * M_PI / 180.0;
  TPadOverlap Twin;
  Twin.First = Twin.Second = Pad;
  Twin.Second.X += Width ? std::cos(Turn) : -std::sin(Turn);
  Twin.Second.Y += Width ? std::sin(Turn) : std::cos(Turn);
  Twin.AlongX = Width == Pad.WidthAlongX();
  Twin.Kind = Width ? TPadOverlap::TKind::Row : TPadOverlap::TKind::Facing;
  TOverlapCause Said(Twin);
  ExplainOverlap(Twin, Said);
  Side.Inputs = Said.Pads.Inputs;
}

IPtr<IPCB_LibComponent> TFootprintGenerator::CreateCheckedComponent(const IPtr<IPCB_Library>& Library) {
  RequirePlausiblePackage();
  TPadCheck Check;
  auto comp = CreateLibraryComponent(Library);
  std::vector<std::pair<size_t, size_t>> Overlaps;
  if (Check.Pads > 0 && Check.Impossible == 0) {
    // A few pairs to choose from: where wide lands meet at a corner they meet in their rows too,
    // and the row says more.
    Overlaps = Check.Overlaps(64);
    if (Overlaps.empty()) return comp;
  }
  if (comp) {
    OleCheck(Library->RemoveComponent(comp.get()), "RemoveComponent");
    OleCheck(Library->DeRegisterComponent(comp.get()), "DeRegisterComponent");
  }
  if (Check.Pads == 0) throw EImpossibleFootprint("it would have no pad");
  if (!Overlaps.empty()) {
    auto pair = [&Check](const std::pair<size_t, size_t>& P) {
      const TPadCheck::TPlacedPad& A = Check.Placed[P.first];
      const TPadCheck::TPlacedPad& B = Check.Placed[P.second];
      return TPadOverlap::Of(A.Name, A.X, A.Y, A.HalfX, A.HalfY, A.Rotation, B.Name, B.X, B.Y, B.HalfX, B.HalfY,
                             B.Rotation);
    };
    // Pads side by side first, then pads facing, else the first pair found.
    TPadOverlap Pair = pair(Overlaps.front());
    for (const TPadOverlap::TKind Kind : {TPadOverlap::TKind::Row, TPadOverlap::TKind::Facing}) {
      const auto It = std::find_if(Overlaps.begin(), Overlaps.end(), [&](const auto& P) { return pair(P).Kind == Kind; });
      if (It == Overlaps.end()) continue;
      Pair = pair(*It);
      break;
    }
    TOverlapCause Cause(Pair);
    ExplainOverlap(Pair, Cause);
    // Lands a pitch input does not place side by side (a pin left out between them, leads of one
    // side two pitches apart) stand at a spacing of their own.
    if (Cause.Room.What == "pitch" && Cause.Room.Inputs.size() == 1 && !Cause.Room.SizeRepeatsInput())
      Cause.Room.What = "pad spacing";
    // Sizes alone say nothing of the package: without inputs the pads are named alone.
    if (Cause.Pads.Inputs.empty() && Cause.Room.Inputs.empty()) Cause = TOverlapCause();
    throw EImpossibleFootprint("pads \"" + Pair.First.Name + "\" and \"" + Pair.Second.Name + "\"",
                               std::make_shared<const TOverlapCause>(std::move(Cause)));
  }
  const TPadCheck::TDrawnPad& Drawn = Check.FirstImpossiblePad;
  TPadOverlap::TPad Pad;
  Pad.Name = Drawn.Name;
  Pad.X = Drawn.X;
  Pad.Y = Drawn.Y;
  Pad.Width = Drawn.SizeX;
  Pad.Length = Drawn.SizeY;
  Pad.Rotation = Drawn.Rotation;
  throw EImpossibleFootprint(
      Check.FirstImpossible,
      " would have a size of 0 or less" +
          (Check.Impossible > 1 ? " (and " + std::to_string(Check.Impossible - 1) + " more)" : std::string()),
      std::make_shared<const TOverlapCause>(ExplainSize(Pad)));
}

void TFootprintGenerator::BuildIntoLibrary(const IPtr<IPCB_Library>& Library, bool RemoveDefault) {
  SetupLibraryLayers(Library, GetAssemblyLayer(), GetCourtyardLayer(), GetComponentBodyLayer());
  auto comp = CreateCheckedComponent(Library);
  if (RemoveDefault) RemoveDefaultComponent(Library, comp.get());
  FinishBoard(Library);
}

void TFootprintGenerator::CreateInNewLibrary(const std::string& FileName) {
  auto client = RequireClient();
  const std::string path = WithPcbLibExtension(FileName);
  // A file that exists already (or a document open under that path) is not a fresh library.
  std::error_code ec;
  bool existed = fs::exists(path, ec);
  if (!existed) {
    IPtr<IServerDocument> open;
    OleCheck(client->GetDocumentByPath(path, open.put()), "GetDocumentByPath");
    existed = static_cast<bool>(open);
  }
  IPtr<IServerDocument> doc;
  OleCheck(client->OpenDocument("PCBLIB", path, doc.put()), "OpenDocument");
  if (!doc) return;
  OleCheck(client->ShowDocument(doc.get()), "ShowDocument");
  auto server = RequireServer();
  IPtr<IPCB_Library> lib;
  OleCheck(server->GetLibraryByPath(path, lib.put()), "GetLibraryByPath");
  if (!lib) return;
  if (existed) {
    BuildIntoLibrary(lib, false);
    return;
  }
  try {
    BuildIntoLibrary(lib, true);
  } catch (...) {
    // A new library without a footprint of its own is never kept (nor saved later): only
    // the host's empty placeholder would be in it.
    try {
      client->CloseDocument(doc.get());
    } catch (...) {
    }
    throw;
  }
}

void TFootprintGenerator::CreateInExistingLibrary(const std::string& AFileName) {
  const std::string FileName = NativePath(AFileName);
  auto client = RequireClient();
  IPtr<IServerDocument> doc;
  OleCheck(client->OpenDocument("PCBLIB", FileName, doc.put()), "OpenDocument");
  if (!doc) return;
  auto server = RequireServer();
  IPtr<IPCB_Library> lib;
  OleCheck(server->GetLibraryByPath(FileName, lib.put()), "GetLibraryByPath");
  OleCheck(client->ShowDocument(doc.get()), "ShowDocument");
  if (!lib) return;
  BuildIntoLibrary(lib, false);
}

void TFootprintGenerator::CreateInCurrentLibrary() {
  auto server = GetPCBServer();
  if (!server) return;
  IPtr<IPCB_Library> lib;
  OleCheck(server->GetCurrentLibrary(lib.put()), "GetCurrentLibrary");
  if (!lib) return;
  BuildIntoLibrary(lib, true);
}

void TFootprintGenerator::RemoveDefaultComponent(const IPtr<IPCB_Library>& Library, IPCB_LibComponent* Keep) {
  if (!Library) return;
  int32_t count = 0;
  OleCheck(Library->GetComponentCount(&count), "GetComponentCount");
  for (int32_t i = 0; i < count; ++i) {
    IPtr<IPCB_LibComponent> c;
    OleCheck(Library->GetComponent(i, c.put()), "GetComponent");
    if (!c) continue;
    std::string name;
    OleCheck(c->GetName(&name), "GetName");
    if (name != "PCBComponent_1") continue;
    if (Keep && SameObject(c.get(), Keep)) continue;
    int32_t prims = 0;
    OleCheck(c->GetPrimitiveCount(&prims), "GetPrimitiveCount");
    if (prims != 0) continue;  // a drawn footprint of that name is the user's work
    Library->RemoveComponent(c.get());
    Library->DeRegisterComponent(c.get());
    return;
  }
}

void TFootprintGenerator::RefreshPreview() {
  if (!Painter) return;
  auto server = GetPCBServer();
  if (!server) return;
  IPtr<IPCB_LibComponent> scratch;
  OleCheck(server->CreateLibComponent(scratch.put()), "CreateLibComponent");
  if (!scratch) return;
  struct TScratchGuard {
    IPCB_ServerInterface* Server;
    IPCB_LibComponent* Component;
    ~TScratchGuard() { Server->DestroyLibComponent(Component); }
  } guard{server.get(), scratch.get()};
  TPcbServerScope Scope(server);
  BuildFootprint(scratch);
  HandleValue handle = 0;
  OleCheck(scratch->GetObjectHandle(&handle), "GetObjectHandle");
  PcbApiExportToPainterByHandle(Painter.get(), handle);
}
