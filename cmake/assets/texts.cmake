add_asset_step(texts
    COMMAND ${Python3_EXECUTABLE} tools/merge_texts.py assets/texts/en ${TIDECROWN_ASSETS}/resources/Localization/EnP.txt
    INPUTS tools/merge_texts.py assets/texts/en/*.tsv)
