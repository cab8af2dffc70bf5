# A layer's library: "UI/Style" is korvex_ui_style. Shared by the build and the layer check.
function(korvex_layer_target layer out)
  string(TOLOWER "korvex_${layer}" name)
  string(REPLACE "/" "_" name "${name}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()
