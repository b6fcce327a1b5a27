#pragma once

#include <string_view>

// Addresses of the outside pages the app opens: fixed settings, never built from input. The chat's
// end menu, its share control and the menu's links share them.
namespace links {

inline constexpr std::string_view kThisAppStorePage = "https://store.velmarine.example/morvelina-2";
inline constexpr std::string_view kSeriesFirstStory = "https://store.velmarine.example/morvelina";
inline constexpr std::string_view kSeriesFourthStory = "https://store.velmarine.example/morvelina-4";
inline constexpr std::string_view kSeriesFifthStory = "https://store.velmarine.example/morvelina-5";
inline constexpr std::string_view kPellorwynStory = "https://store.velmarine.example/pellorwyn";
inline constexpr std::string_view kYseltStory = "https://store.velmarine.example/yselt";
inline constexpr std::string_view kVeskStory = "https://store.velmarine.example/vesk";
inline constexpr std::string_view kProfileVK = "https://social.velmarine.example/vk";
inline constexpr std::string_view kProfileInstagram = "https://social.velmarine.example/photos";
inline constexpr std::string_view kProfileFacebook = "https://social.velmarine.example/page";

}  // namespace links
