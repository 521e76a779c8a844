// An option menu that is only a clickable area of the skin: it draws its
// bitmap when it has one and nothing else, so the skin underneath shows the
// button. Clicking opens the menu as any option menu does.
#pragma once

#include "COptionMenu.h"

class CButtonMenu : public COptionMenu {
 public:
  CButtonMenu(const CRect& size, CControlListener* listener, long tag, CBitmap* background = nullptr,
              CBitmap* bgWhenClick = nullptr, const long style = 0);

  void draw(CDrawContext* context) override;
};
