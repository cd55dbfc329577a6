# tarvik_shipped_messages(<root> <variable>): the rules that build the shipped data into C++
# sources: the message files of <root>/data/land (cmake/EmbedMessages.cmake), the built-in games
# of <root>/data/games (cmake/EmbedGames.cmake) and the best known wheel sizes of
# <root>/data/wheels (cmake/EmbedText.cmake). <variable> gets those sources' paths, to be added
# to the library that needs them. The program and the fuzz targets share it.
function(tarvik_shipped_messages root variable)
  set(codes de en es pt fr it ru cn in)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/ShippedMessageFiles.cpp)
  list(TRANSFORM codes REPLACE "(.+)" "${root}/data/land/Power_\\1.txt.meld" OUTPUT_VARIABLE files)
  list(JOIN codes "," code_words)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DLAND=${root}/data/land -DOUTPUT=${output}
            -DCODES=${code_words} -P ${root}/cmake/EmbedMessages.cmake
    DEPENDS ${files} ${root}/cmake/EmbedMessages.cmake ${root}/cmake/WriteIfChanged.cmake
    COMMENT "Building the shipped message files in")
  set(games_output ${CMAKE_CURRENT_BINARY_DIR}/generated/BuiltInGameFiles.cpp)
  file(GLOB game_files CONFIGURE_DEPENDS ${root}/data/games/*.game ${root}/data/games/prizes.*)
  add_custom_command(OUTPUT ${games_output}
    COMMAND ${CMAKE_COMMAND} -DGAMES=${root}/data/games -DOUTPUT=${games_output}
            -P ${root}/cmake/EmbedGames.cmake
    DEPENDS ${game_files} ${root}/cmake/EmbedGames.cmake ${root}/cmake/WriteIfChanged.cmake
    COMMENT "Building the built-in games in")
  # The best known wheel sizes, data/wheels/covering-records.csv.
  set(wheels_output ${CMAKE_CURRENT_BINARY_DIR}/generated/WheelRecords.cpp)
  set(wheels_input ${root}/data/wheels/covering-records.csv)
  add_custom_command(OUTPUT ${wheels_output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${wheels_input} -DOUTPUT=${wheels_output}
            -DHEADER=generation/WheelDesigns.h -DFUNCTION=wheelRecordsText -P ${root}/cmake/EmbedText.cmake
    DEPENDS ${wheels_input} ${root}/cmake/EmbedText.cmake ${root}/cmake/WriteIfChanged.cmake
    COMMENT "Building the best known wheel sizes in")
  set(${variable} ${output} ${games_output} ${wheels_output} PARENT_SCOPE)
endfunction()
