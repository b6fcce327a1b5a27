/*
 * Lists the languages that can be reported and declares the query for the current one. Chinese has
 * a general value beside the simplified and traditional ones, so code that treats them alike must
 * test for all three.
 */
#pragma once

namespace platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown
};

class ISystemLanguage {
public:
    virtual ~ISystemLanguage() = default;
    virtual SystemLanguage Get() = 0;
};

SystemLanguage GetSystemLanguage();

}  // namespace platform
