// Names every screen shares: font files, ad placements and one store key.
#pragma once

#define FONT_DISPLAY_TTF "fonts/BalooPaaji-Regular.ttf"
#define FONT_MAIN_TTF "fonts/RobotoSlab-Bold.ttf"
#define FONT_REACTION_TTF "fonts/RobotoSlab-Bold.ttf"
#define FONT_LETTER_BM "fonts/bmfiles/baloopaaji.fnt"
#define FONT_BOLD_BM "fonts/bmfiles/robotobold.fnt"
#define FONT_REGULAR_BM "fonts/bmfiles/robotoregular.fnt"
#define AD_PLACEMENT_INTERSTITIAL "videoInterstitial"
#define AD_PLACEMENT_REWARDED "rewardedVideo"
#define KEY_LANGUAGE_SELECTED "IS_LANGUAGE_SELECTED"
