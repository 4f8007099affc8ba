#pragma once
// The window's test suites, each run on its own by name or all together.

#include <QObject>
#include <memory>

namespace fw::ui::test {

std::unique_ptr<QObject> SteuerelementeTest();
std::unique_ptr<QObject> FormularTest();
std::unique_ptr<QObject> ParameterTest();
std::unique_ptr<QObject> ScriptbefehlTest();
std::unique_ptr<QObject> VorschauTest();
std::unique_ptr<QObject> ExportbefehlTest();
std::unique_ptr<QObject> SpracheTest();
std::unique_ptr<QObject> EntwurfTest();
std::unique_ptr<QObject> FensterTest();
std::unique_ptr<QObject> FrequenzTest();
std::unique_ptr<QObject> LagenTest();
std::unique_ptr<QObject> ErgebnisTest();

}  // namespace fw::ui::test
