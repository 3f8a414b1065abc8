# The graph and analysis screens: the shared chart area, "Grafik/Prognose"
# (114), "Analyse Einahmen/Ausgaben" (116), "Analyse Verträge" (117) and
# "Grafik Abschluss" (192). Included by ui/CMakeLists.txt once pellwick_screens exists.
target_sources(pellwick_screens PRIVATE
  ${CMAKE_SOURCE_DIR}/forecast/screens/ClosingChartScreen.cpp
  ${CMAKE_SOURCE_DIR}/forecast/screens/ContractAnalysisScreen.cpp
  ${CMAKE_SOURCE_DIR}/forecast/screens/EntryAnalysisScreen.cpp
  ${CMAKE_SOURCE_DIR}/forecast/screens/ForecastScreen.cpp
  ${CMAKE_SOURCE_DIR}/forecast/screens/ForecastTreeModel.cpp
  ${CMAKE_SOURCE_DIR}/forecast/screens/GraphScreen.cpp
)
