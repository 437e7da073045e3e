# The game's settings: defaults here, overridable at configure time with -D.
# None of them is ever logged or shown.
set(YORUNAGI_COMPANY_NAME "Kirinoya" CACHE STRING "Company name: data folder and save file name")
set(YORUNAGI_PRODUCT_NAME "Yorunagi" CACHE STRING "Product name: data folder and save file name")
set(YORUNAGI_AES_KEY "Yn7rQ2kLm4Xv8sTb" CACHE STRING "Save encryption key, 16 ASCII characters")
set(YORUNAGI_AES_IV "Wd3hPz9cKe1uFg6J" CACHE STRING "Save encryption IV, 16 ASCII characters")
set(YORUNAGI_STORE_URL "https://yorunagi.example/store" CACHE STRING "Store page of the game")
set(YORUNAGI_PRIVACY_URL "https://yorunagi.example/privacy" CACHE STRING "Privacy policy page")
set(YORUNAGI_MAKER_URL "https://yorunagi.example/maker" CACHE STRING "Store page of the maker")
set(YORUNAGI_WEB_PAGE_URL "https://yorunagi.example/" CACHE STRING "Game web page in the share text")
set(YORUNAGI_BACKEND_URL "" CACHE STRING "Backend address; empty = embedded backend")
set(YORUNAGI_AD_BANNER_ANDROID "house-banner-android" CACHE STRING "Banner unit id (Android)")
set(YORUNAGI_AD_REWARD_ANDROID "house-reward-android" CACHE STRING "Rewarded unit id (Android)")
set(YORUNAGI_AD_BANNER_IOS "house-banner-ios" CACHE STRING "Banner unit id (other phone platform)")
set(YORUNAGI_AD_REWARD_IOS "house-reward-ios" CACHE STRING "Rewarded unit id (other phone platform)")

foreach(value IN ITEMS YORUNAGI_AES_KEY YORUNAGI_AES_IV)
  string(LENGTH "${${value}}" length)
  if(NOT length EQUAL 16)
    message(FATAL_ERROR "${value} must be exactly 16 ASCII characters")
  endif()
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.hpp.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.hpp @ONLY)
