# Copies the presets' tree files and thumbnails from QUELLE into ZIEL, where
# their generated pictures lie.
file(GLOB dateien ${QUELLE}/*.dryx ${QUELLE}/*.png)
foreach(datei IN LISTS dateien)
  file(COPY ${datei} DESTINATION ${ZIEL})
endforeach()
