/*
 * Shows a single localized message in a popup when a reason is waiting in MapReturn. ShowPending
 * takes the key, Setup loads the box and writes the text, and either button closes it.
 */
#include "ui/boxes/MapNotice.h"

#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "play/MapReturn.h"
#include "ui/BoxSetup.h"
#include "ui/kit/UIKit.h"

namespace game {

MapNotice* MapNotice::Setup(const std::string& messageKey) {
  auto* box = LoadBox(instance);
  // The text is written on each Setup, so a reused box does not keep its previous message. The
  // result is null when no box could be loaded.
  if (box)
    if (auto* t = box->txtMessage.Get()) t->SetText(engine::Localization::Get(messageKey));
  return box;
}

void MapNotice::ShowPending() {
  if (auto key = MapReturn::Take())
    if (auto* box = Setup(*key)) box->Show();
}

void MapNotice::RegisterTemplate() {
  RegisterBoxTemplate(PATH, [] {
    auto f = kit::BuildBoxFrame("MapNotice", engine::Localization::Get("notice_title"), {960, 560});
    auto* box = f.root->AddComponent<MapNotice>();
    box->isPopup = true;
    box->mainPanel = f.panel;
    // One handler serves both buttons, and its handle makes it do nothing after the box is
    // destroyed.
    auto close = [h = engine::Handle<MapNotice>(box)] { if (h) h->Close(); };
    kit::Bind(f.close, close);
    box->txtMessage = kit::MakeText(f.body, "TxtMessage", "", {0, 40}, {820, 200}, 44, kit::TextDark(), true);
    auto* ok = kit::MakeButton(f.body, "BtnOk", engine::Localization::Get("common_ok"), kit::ButtonStyle::Primary, "",
                               {0, -170}, {400, 130});
    kit::Bind(ok, close);
    return f.root;
  });
}

}  // namespace game
